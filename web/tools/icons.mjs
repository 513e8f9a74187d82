// The app's icons, drawn here (a sausage on a plate over an ember-coloured ground) and written
// as PNG: 192 and 512 pixels, and a maskable 512 whose drawing keeps inside the middle 80 %
// that every mask shape leaves.
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { deflateSync } from "node:zlib";

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, "ascii");
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, crc]);
}
export function encodePng(width, height, rgba) {
  const rows = Buffer.alloc((width * 4 + 1) * height);
  for (let y = 0; y < height; y++) rgba.copy(rows, y * (width * 4 + 1) + 1, y * width * 4, (y + 1) * width * 4);
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8; // bits per channel
  header[9] = 6; // RGBA
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk("IHDR", header),
    chunk("IDAT", deflateSync(rows, { level: 9 })),
    chunk("IEND", Buffer.alloc(0)),
  ]);
}

const rgb = (hex) => [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16));

// Signed distance to a capsule from (ax, ay) to (bx, by) of radius r.
function capsule(x, y, ax, ay, bx, by, r) {
  const dx = bx - ax, dy = by - ay;
  const t = Math.max(0, Math.min(1, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)));
  return Math.hypot(x - ax - t * dx, y - ay - t * dy) - r;
}

// `inset`: the share of the side the drawing keeps clear on each edge.
function draw(size, ground, inset, rounded) {
  const px = Buffer.alloc(size * size * 4);
  const [gr, gg, gb] = rgb(ground);
  const s = size * (1 - 2 * inset);
  const o = size * inset;
  const layers = [
    // plate, its rim, the sausage and its shine, in drawing order
    { colour: [250, 246, 238], dist: (x, y) => Math.hypot(x - 0.5, y - 0.52) - 0.4 },
    { colour: [226, 218, 204], dist: (x, y) => Math.abs(Math.hypot(x - 0.5, y - 0.52) - 0.31) - 0.015 },
    { colour: [150, 70, 35], dist: (x, y) => capsule(x, y, 0.27, 0.62, 0.73, 0.42, 0.11) },
    { colour: [205, 120, 70], dist: (x, y) => capsule(x, y, 0.33, 0.55, 0.62, 0.43, 0.025) },
  ];
  for (let j = 0; j < size; j++) {
    for (let i = 0; i < size; i++) {
      let c = [gr, gg, gb];
      let a = 255;
      if (rounded) {
        // A rounded square for the plain icon; the maskable one fills its whole square.
        const r = 0.18 * size;
        const qx = Math.max(Math.abs(i + 0.5 - size / 2) - (size / 2 - r), 0);
        const qy = Math.max(Math.abs(j + 0.5 - size / 2) - (size / 2 - r), 0);
        a = Math.round(255 * Math.max(0, Math.min(1, r - Math.hypot(qx, qy) + 0.5)));
      }
      const x = (i + 0.5 - o) / s, y = (j + 0.5 - o) / s;
      for (const layer of layers) {
        const cover = Math.max(0, Math.min(1, 0.5 - layer.dist(x, y) * s));
        c = c.map((v, k) => v + (layer.colour[k] - v) * cover);
      }
      const at = (j * size + i) * 4;
      px[at] = Math.round(c[0]);
      px[at + 1] = Math.round(c[1]);
      px[at + 2] = Math.round(c[2]);
      px[at + 3] = a;
    }
  }
  return encodePng(size, size, px);
}

// Writes the icons into `folder` and returns their manifest entries (paths relative to the page).
export function writeIcons(folder, ground) {
  mkdirSync(folder, { recursive: true });
  const icons = [
    { file: "icon-192.png", size: 192, purpose: "any", inset: 0.06, rounded: true },
    { file: "icon-512.png", size: 512, purpose: "any", inset: 0.06, rounded: true },
    { file: "icon-maskable-192.png", size: 192, purpose: "maskable", inset: 0.14, rounded: false },
    { file: "icon-maskable-512.png", size: 512, purpose: "maskable", inset: 0.14, rounded: false },
  ];
  return icons.map((icon) => {
    writeFileSync(join(folder, icon.file), draw(icon.size, ground, icon.inset, icon.rounded));
    return { src: `icons/${icon.file}`, sizes: `${icon.size}x${icon.size}`, type: "image/png", purpose: icon.purpose };
  });
}
