// Packs one sprite sheet with free-tex-packer-core.
// Usage: node pack.js JOB.json
// JOB: {"name": sheet name, "maxSize": pixels, "padding": pixels,
//       "images": [{"name": frame name, "path": png file}], "out": directory}
// Writes OUT/NAME.png and OUT/NAME.json (the frame rectangles); fails unless
// everything fits on exactly one texture.
"use strict";
const fs = require("fs");
const path = require("path");
const { packAsync } = require("free-tex-packer-core");

const frameTemplate = `{"frames": [
{{#rects}}{"name": "{{{name}}}", "x": {{frame.x}}, "y": {{frame.y}}, "w": {{frame.w}}, "h": {{frame.h}},
 "rotated": {{rotated}}, "trimmed": {{trimmed}},
 "sx": {{spriteSourceSize.x}}, "sy": {{spriteSourceSize.y}}, "sw": {{spriteSourceSize.w}}, "sh": {{spriteSourceSize.h}},
 "ow": {{sourceSize.w}}, "oh": {{sourceSize.h}}}{{^last}},{{/last}}
{{/rects}}],
"width": {{config.imageWidth}}, "height": {{config.imageHeight}}}
`;

async function main() {
    const job = JSON.parse(fs.readFileSync(process.argv[2], "utf8"));
    const images = job.images.map((img) => ({ path: img.name, contents: fs.readFileSync(img.path) }));
    const files = await packAsync(images, {
        textureName: job.name,
        width: job.maxSize,
        height: job.maxSize,
        padding: job.padding,
        extrude: 0,
        allowRotation: true,
        allowTrim: true,
        trimMode: "trim",
        detectIdentical: true,
        removeFileExtension: false,
        prependFolderName: false,
        packer: "OptimalPacker",
        exporter: { fileExt: "json", content: frameTemplate, allowTrim: true, allowRotation: true },
    });
    const textures = files.filter((f) => f.name.endsWith(".png"));
    const sheets = files.filter((f) => f.name.endsWith(".json"));
    if (textures.length !== 1 || sheets.length !== 1) {
        throw new Error(`${job.name}: frames need ${textures.length} textures, expected exactly one`);
    }
    fs.writeFileSync(path.join(job.out, job.name + ".png"), textures[0].buffer);
    fs.writeFileSync(path.join(job.out, job.name + ".json"), sheets[0].buffer);
}

main().catch((err) => {
    console.error(err.message || err);
    process.exit(1);
});
