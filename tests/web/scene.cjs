// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

// What every engine's test needs: the scene's geometry, pictures read from
// PNGs and compared with the desktop's (tools/ShowPicture.cpp renders the
// same seeded moments through the window's painter), and the page served
// from a folder of its own, from disk or over HTTP, with every request
// it makes written down.
"use strict";

const assert = require("node:assert/strict");
const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const http = require("node:http");
const os = require("node:os");
const path = require("node:path");
const zlib = require("node:zlib");

// The scene's facts as the build writes them from the rules (tools/SceneFacts.cpp).
const SCENE = JSON.parse(fs.readFileSync(process.env.ZAFFLE_SCENE_FACTS, "utf8"));
const WIDTH = SCENE.width;
const HEIGHT = SCENE.height;
const LANE_TOPS = SCENE.laneTops;
const LINE = SCENE.line;
const SPRITE = SCENE.spriteSize;
const [RACE_MS, BLINK_MS, LAP_MS, FINALE_MS] = SCENE.intervals;
// Where the message may be drawn above the top lane; the font rasterisers
// of Qt and the browsers differ there, and only there.
const TEXT = { ...SCENE.message, bottom: LANE_TOPS[0] };
const SEED = 43200;  // the show of a start at noon: cat 2 wins

// The message for cat n in the scene's words, and text as a pattern that
// matches it alone.
const message = (n, ending) => `${SCENE.messageStart}${n}${ending}`;
const literal = (text) => text.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "zaffle-web-"));

// ---- Pictures: { width, height, data } in RGBA ----

// PNGs as Qt and the browsers write them: 8-bit RGB or RGBA, not interlaced.
function decodePng(bytes) {
    let offset = 8, width = 0, height = 0, channels = 0;
    const compressed = [];
    while (offset < bytes.length) {
        const length = bytes.readUInt32BE(offset);
        const type = bytes.toString("latin1", offset + 4, offset + 8);
        const body = bytes.subarray(offset + 8, offset + 8 + length);
        if (type === "IHDR") {
            width = body.readUInt32BE(0);
            height = body.readUInt32BE(4);
            assert.equal(body[8], 8, "8 bits a channel");
            channels = { 2: 3, 6: 4 }[body[9]];
            assert.ok(channels && body[12] === 0, "RGB or RGBA, not interlaced");
        } else if (type === "IDAT") {
            compressed.push(body);
        }
        offset += 12 + length;
    }
    const raw = zlib.inflateSync(Buffer.concat(compressed));
    const stride = width * channels;
    const rows = Buffer.alloc(stride * height);
    for (let y = 0; y < height; ++y) {
        const filter = raw[y * (stride + 1)];
        for (let i = 0; i < stride; ++i) {
            const at = y * stride + i;
            const left = i >= channels ? rows[at - channels] : 0;
            const up = y > 0 ? rows[at - stride] : 0;
            const upLeft = y > 0 && i >= channels ? rows[at - stride - channels] : 0;
            const p = left + up - upLeft;
            const paeth = Math.abs(p - left) <= Math.abs(p - up) && Math.abs(p - left) <= Math.abs(p - upLeft)
                ? left : Math.abs(p - up) <= Math.abs(p - upLeft) ? up : upLeft;
            const predicted = [0, left, up, (left + up) >> 1, paeth][filter];
            rows[at] = raw[y * (stride + 1) + 1 + i] + predicted;
        }
    }
    const data = Buffer.alloc(width * height * 4, 255);
    for (let i = 0; i < width * height; ++i)
        rows.copy(data, i * 4, i * channels, i * channels + 3);
    return { width, height, data };
}

function crop(picture, left, top, width, height) {
    const data = Buffer.alloc(width * height * 4);
    for (let y = 0; y < height; ++y)
        picture.data.copy(data, y * width * 4, ((top + y) * picture.width + left) * 4, ((top + y) * picture.width + left + width) * 4);
    return { width, height, data };
}

function rgb(picture, x, y) {
    const at = (y * picture.width + x) * 4;
    return [picture.data[at], picture.data[at + 1], picture.data[at + 2]];
}

const isWhite = ([r, g, b]) => r === 255 && g === 255 && b === 255;
const inside = (box, x, y) => x >= box.left && x < box.right && y >= box.top && y < box.bottom;

// The box of what differs from the page's colour at its top left corner.
function sceneBox(picture) {
    const ground = rgb(picture, 0, 0);
    let left = picture.width, right = 0, top = picture.height, bottom = 0;
    for (let y = 0; y < picture.height; ++y) {
        for (let x = 0; x < picture.width; ++x) {
            if (rgb(picture, x, y).some((v, i) => v !== ground[i])) {
                left = Math.min(left, x);
                right = Math.max(right, x + 1);
                top = Math.min(top, y);
                bottom = Math.max(bottom, y + 1);
            }
        }
    }
    return { left, top, width: right - left, height: bottom - top, ground };
}

// In forced colours: the page in the system's background colour, the scene
// centred in a frame `width` pixels wide in its text colour, and inside that
// the scene, returned as a picture of its own.
function framedScene(picture, { text, ground, width }) {
    const frame = sceneBox(picture);
    assert.deepEqual(frame.ground, ground, "the page in the system's background colour");
    assert.ok(Math.abs(picture.width - frame.width - 2 * frame.left) <= 1, `centred: ${frame.left} before`);
    const right = frame.left + frame.width, bottom = frame.top + frame.height;
    for (let y = frame.top; y < bottom; ++y) {
        for (let x = frame.left; x < right; ++x) {
            if (x < frame.left + width || x >= right - width || y < frame.top + width || y >= bottom - width)
                assert.deepEqual(rgb(picture, x, y), text, `the frame at ${x},${y}`);
        }
    }
    return crop(picture, frame.left + width, frame.top + width, frame.width - 2 * width, frame.height - 2 * width);
}

// The first pixel where two pictures of the scene differ, scaled up by
// scale in the second, outside the message's rows unless withText; null when
// none does. Each pixel of the first must be a whole scale × scale block.
function firstDifference(expected, actual, { scale = 1, withText = false } = {}) {
    assert.equal(actual.width, expected.width * scale);
    assert.equal(actual.height, expected.height * scale);
    for (let y = 0; y < actual.height; ++y) {
        for (let x = 0; x < actual.width; ++x) {
            const sx = Math.floor(x / scale), sy = Math.floor(y / scale);
            if (!withText && inside(TEXT, sx, sy) && !inside(LINE, sx, sy))
                continue;
            const want = rgb(expected, sx, sy), got = rgb(actual, x, y);
            if (want.some((v, i) => v !== got[i]))
                return `at ${x},${y}: ${got} instead of ${want}`;
        }
    }
    return null;
}

// The nine sprites, read from the same XPMs the program is built from.
const SPRITES = Array.from({ length: 9 }, (_, frame) => {
    const text = fs.readFileSync(path.join(__dirname, "../../assets", `frame${frame}.xpm`), "latin1");
    const strings = [...text.matchAll(/"([^"]*)"/g)].map((m) => m[1]);
    const [width, height, colours] = strings[0].split(/\s+/).map(Number);
    const black = new Set(strings.slice(1, 1 + colours).filter((s) => /#000000/i.test(s)).map((s) => s[0]));
    assert.equal(width, SPRITE);
    return strings.slice(1 + colours, 1 + colours + height).map((row) => [...row].map((c) => black.has(c)));
});

// Cat n (1 to 4) as the picture shows it: the left edge and frame of the one
// sprite drawn whole in its lane (the line may cover some of its columns).
function findCat(picture, n) {
    const top = LANE_TOPS[n - 1];
    const red = (x, y) => picture.data[(y * picture.width + x) * 4];
    const underLine = (x) => x >= LINE.left && x < LINE.right;
    // A sprite's drawing starts in its first SPRITE columns.
    let ink = 0;
    while (ink < picture.width && (underLine(ink) || [...Array(SPRITE).keys()].every((y) => red(ink, top + y) === 255)))
        ++ink;
    const matches = [];
    for (let x = Math.max(0, ink - SPRITE + 1); x <= ink && x + SPRITE <= picture.width; ++x) {
        for (let frame = 0; frame < SPRITES.length; ++frame) {
            let same = true;
            for (let y = 0; y < SPRITE && same; ++y) {
                for (let dx = 0; dx < SPRITE && same; ++dx) {
                    const r = red(x + dx, top + y);
                    same = underLine(x + dx) || ((r === 0) === SPRITES[frame][y][dx] && (r === 0 || r === 255));
                }
            }
            if (same)
                matches.push({ x, frame });
        }
    }
    assert.equal(matches.length, 1, `cat ${n} is drawn once in its lane: ${JSON.stringify(matches)}`);
    return matches[0];
}

function messageShown(picture) {
    for (let y = TEXT.top; y < TEXT.bottom; ++y) {
        for (let x = TEXT.left; x < LINE.left; ++x) {
            if (!isWhite(rgb(picture, x, y)))
                return true;
        }
    }
    return false;
}

// ---- The desktop's pictures ----

// The scenes of one seeded show at the given milliseconds, and when its
// celebration, victory laps and finale begin.
function desktop(times) {
    const file = path.join(scratch, "desktop.png");
    const output = execFileSync(process.env.ZAFFLE_SHOW_PICTURE, [file, String(SEED), ...times.map(String)],
        { encoding: "utf8", stdio: ["ignore", "pipe", "ignore"] });
    const [, celebration, laps, finale] = output.match(/celebration from (\d+) ms, victory laps from (\d+) ms, finale from (\d+) ms/).map(Number);
    const sheet = decodePng(fs.readFileSync(file));
    // More than one scene: each in a frame of one pixel, 8 pixels apart.
    const frame = times.length > 1 ? 1 : 0;
    const scenes = times.map((_, i) => crop(sheet, frame, frame + i * (HEIGHT + 2 * frame + 8), WIDTH, HEIGHT));
    return { celebration, laps, finale, scenes };
}

// ---- The page ----

// The page in a folder of its own, as a visitor would save it, and a web
// server on it that answers every other address with a 404; requests
// lists what was asked for.
async function servePage() {
    const folder = fs.mkdtempSync(path.join(scratch, "page-"));
    const file = path.join(folder, "zaffle.html");
    fs.copyFileSync(process.env.ZAFFLE_WEB_PAGE, file);
    const requests = [];
    const server = http.createServer((request, response) => {
        const known = new URL(request.url, "http://localhost").pathname === "/zaffle.html";
        requests.push(`${request.method} ${request.url} ${known ? 200 : 404}`);
        response.writeHead(known ? 200 : 404, { "content-type": "text/html; charset=utf-8" });
        response.end(known ? fs.readFileSync(file) : "");
    });
    await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
    return {
        fileUrl: "file://" + file,
        httpUrl: `http://127.0.0.1:${server.address().port}/zaffle.html`,
        requests,
        close: () => new Promise((resolve) => server.close(resolve)),
    };
}

// The tick of the seeded show a picture taken ms after the page began is,
// matched against the desktop's picture of each 50-ms race tick; -1 when
// none matches.
function raceTickShown(picture, ms) {
    const times = Array.from({ length: Math.ceil(ms / RACE_MS) + 2 }, (_, k) => RACE_MS * k);
    return desktop(times).scenes.findIndex((scene) => firstDifference(scene, picture, { withText: true }) === null);
}

function removeScratch() {
    fs.rmSync(scratch, { recursive: true, force: true });
}

module.exports = {
    SCENE, WIDTH, HEIGHT, LANE_TOPS, LINE, SPRITE, TEXT, SEED, RACE_MS, BLINK_MS, LAP_MS, FINALE_MS, message, literal,
    decodePng, crop, rgb, sceneBox, framedScene, firstDifference, findCat, messageShown, desktop, servePage, raceTickShown, removeScratch,
};
