"""The contact sheet: every sprite frame at its size, one row per animation."""
from PIL import Image, ImageDraw, ImageFont

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
BACKGROUND = (31, 92, 122, 255)
LABEL = (255, 243, 220, 255)
WIDTH = 2400
GAP = 8
LABEL_HEIGHT = 18


def contact_sheet(groups):
    """groups: list of (title, [(frame name, image)]) in display order."""
    font = ImageFont.truetype(FONT, 13)
    placed, x, y, row_height = [], GAP, GAP, 0
    for title, frames in groups:
        width = max(sum(im.width + GAP for _, im in frames), len(title) * 8)
        if x > GAP and x + width > WIDTH:
            x, y, row_height = GAP, y + row_height + GAP, 0
        placed.append((title, x, y))
        cursor = x
        for _, image in frames:
            if cursor + image.width > WIDTH - GAP:
                cursor, y = x, y + row_height + GAP
                row_height = 0
            placed.append((image, cursor, y + LABEL_HEIGHT))
            cursor += image.width + GAP
            row_height = max(row_height, image.height + LABEL_HEIGHT)
        x += width + GAP * 3
    sheet = Image.new("RGBA", (WIDTH, y + row_height + GAP), BACKGROUND)
    draw = ImageDraw.Draw(sheet)
    for item, px, py in placed:
        if isinstance(item, str):
            draw.text((px, py), item, font=font, fill=LABEL)
        else:
            sheet.alpha_composite(item, (px, py))
    return sheet
