"""Builds the SVG document of every animation frame from the art tables.

A frame is a stack of layers; each layer is one of our drawings, placed in a
box of the frame, with its named elements moved, turned, scaled, faded or
edited per frame. Values per frame come from small curves:

    3                      constant
    [a, b]                 looping animations: a, swinging to b and back;
                           one-shot animations: a at the first frame, b at the last
    {"wave": [a, b], "phase": p}    the swing, shifted by p of a cycle
    {"lin": [a, b], "pow": k}       straight from a to b, eased by power k
    {"cycle": [a, b]}               a to b over one loop, for steady spins
    {"keys": [v1, v2, ...]}         one value per frame
"""
import copy
import math
import re
import xml.etree.ElementTree as ET

SVG_NS = "http://www.w3.org/2000/svg"
XLINK_NS = "http://www.w3.org/1999/xlink"
ET.register_namespace("", SVG_NS)
ET.register_namespace("xlink", XLINK_NS)

TRANSFORM_KEYS = {"rotate", "tx", "ty", "sx", "sy", "scale", "pivot"}
LAYER_KEY = "@layer"


class ArtError(Exception):
    pass


def frame_names(entry):
    """The frame names an animation entry produces, in order."""
    count = entry.get("frames")
    if count is None:
        if not entry["name"].endswith(".png"):
            raise ArtError(f"{entry['name']}: a single frame needs a name ending in .png")
        return [entry["name"]]
    return [f"{entry['name']}_{i + 1:02d}.png" for i in range(count)]


def curve(shape, index, count, loop, where):
    if isinstance(shape, (int, float, str)):
        return shape
    if isinstance(shape, list):
        if len(shape) != 2:
            raise ArtError(f"{where}: a range needs two values")
        shape = {"wave" if loop else "lin": shape}
    if "wave" in shape:
        low, high = shape["wave"]
        turn = index / count + shape.get("phase", 0.0)
        return low + (high - low) * (1 - math.cos(2 * math.pi * turn)) / 2
    if "lin" in shape:
        start, end = shape["lin"]
        t = index / (count - 1) if count > 1 else 0.0
        return start + (end - start) * t ** shape.get("pow", 1.0)
    if "cycle" in shape:
        start, end = shape["cycle"]
        return start + (end - start) * index / count
    if "keys" in shape:
        keys = shape["keys"]
        if len(keys) != count:
            raise ArtError(f"{where}: {len(keys)} keys for {count} frames")
        return keys[index]
    raise ArtError(f"{where}: unknown curve {shape!r}")


def num(value):
    text = f"{value:.4f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def transform_text(props):
    px, py = props.get("pivot", (0, 0))
    scale = props.get("scale", 1.0)
    sx, sy = props.get("sx", 1.0) * scale, props.get("sy", 1.0) * scale
    parts = []
    if "tx" in props or "ty" in props:
        parts.append(f"translate({num(props.get('tx', 0))},{num(props.get('ty', 0))})")
    if "rotate" in props:
        parts.append(f"rotate({num(props['rotate'])},{num(px)},{num(py)})")
    if sx != 1.0 or sy != 1.0:
        parts.append(f"translate({num(px)},{num(py)}) scale({num(sx)},{num(sy)}) "
                     f"translate({num(-px)},{num(-py)})")
    return " ".join(parts)


def apply_props(element, props):
    """Edits one element: transforms go in front of its own transform."""
    moved = transform_text({k: v for k, v in props.items() if k in TRANSFORM_KEYS})
    if moved:
        own = element.get("transform")
        element.set("transform", f"{moved} {own}" if own else moved)
    for key, value in props.items():
        if key in TRANSFORM_KEYS:
            continue
        if key == "opacity":
            own = float(element.get("opacity", "1"))
            element.set("opacity", num(own * value))
        elif key == "text":
            element.text = str(value)
        elif key.startswith("attr."):
            element.set(key[5:], value if isinstance(value, str) else num(value))
        else:
            raise ArtError(f"unknown property {key}")


def evaluate(table, index, count, loop, where):
    """Per-element property values at one frame; a pivot is a fixed point."""
    return {element: {key: shape if key == "pivot" else
                      curve(shape, index, count, loop, f"{where} {element}.{key}")
                      for key, shape in props.items()}
            for element, props in table.items()}


class Drawings:
    """Parsed drawings, read once and copied per frame."""

    def __init__(self, root):
        self.root = root
        self.trees = {}

    def load(self, name):
        if name not in self.trees:
            path = self.root / name
            if not path.is_file():
                raise ArtError(f"missing drawing {path}")
            self.trees[name] = ET.parse(path).getroot()
        return copy.deepcopy(self.trees[name])


def prefix_ids(root, prefix):
    """Keeps the ids of stacked layers apart (gradients, clips, uses)."""
    ids = {el.get("id") for el in root.iter() if el.get("id")}
    pattern = re.compile(r"url\(#([^)]+)\)")
    for el in root.iter():
        for attr, value in list(el.attrib.items()):
            if attr == "id":
                el.set(attr, prefix + value)
            elif attr in ("href", f"{{{XLINK_NS}}}href") and value[1:] in ids:
                el.set(attr, "#" + prefix + value[1:])
            elif "url(#" in value:
                el.set(attr, pattern.sub(
                    lambda m: f"url(#{prefix}{m.group(1)})" if m.group(1) in ids else m.group(0), value))


def find_element(root, element_id, where):
    for el in root.iter():
        if el.get("id") == element_id:
            return el
    raise ArtError(f"{where}: no element '{element_id}'")


def build_layer(drawings, layer, size, index, count, loop, where):
    root = drawings.load(layer["svg"])
    props = evaluate(layer.get("set", {}), 0, 1, loop, where)
    for element, values in evaluate(layer.get("animate", {}), index, count, loop, where).items():
        props.setdefault(element, {}).update(values)
    whole = props.pop(LAYER_KEY, {})
    for element_id, values in props.items():
        apply_props(find_element(root, element_id, f"{where} {layer['svg']}"), values)
    x, y, w, h = layer.get("box", (0, 0, size[0], size[1]))
    nested = ET.Element(f"{{{SVG_NS}}}svg", {
        "x": num(x), "y": num(y), "width": num(w), "height": num(h),
        "viewBox": root.get("viewBox") or f"0 0 {root.get('width')} {root.get('height')}",
        "overflow": "visible",
    })
    nested.extend(list(root))
    group = ET.Element(f"{{{SVG_NS}}}g")
    if layer.get("flip"):
        flip = {"x": f"translate({num(x * 2 + w)},0) scale(-1,1)",
                "y": f"translate(0,{num(y * 2 + h)}) scale(1,-1)"}[layer["flip"]]
        group.set("transform", flip)
    group.append(nested)
    if whole:
        apply_props(group, whole)
    return group


def frame_svg(drawings, entry, index, scale, margin=0):
    """The SVG text of frame `index` of `entry`, at `scale` pixels per point, with `margin`
    points of empty space added on every side."""
    names = frame_names(entry)
    count = len(names)
    loop = entry.get("loop", True)
    width, height = entry["size"]
    doc = ET.Element(f"{{{SVG_NS}}}svg", {
        "width": num((width + 2 * margin) * scale), "height": num((height + 2 * margin) * scale),
        "viewBox": f"{num(-margin)} {num(-margin)} {num(width + 2 * margin)} "
                   f"{num(height + 2 * margin)}",
    })
    for number, layer in enumerate(entry["layers"]):
        group = build_layer(drawings, layer, (width, height), index, count, loop,
                            f"{names[index]} layer {number}")
        prefix_ids(group, f"l{number}_")
        doc.append(group)
    return ET.tostring(doc, encoding="utf-8")
