// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

// What every engine's test needs: the scene's geometry, pictures read from
// the browsers' PNGs and compared with the desktop's PPMs
// (tools/ShowPicture.cpp renders the same seeded moments through the
// window's painter), and the page served
// from a folder of its own, from disk or over HTTP, with every request
// it makes written down.
"use strict";

const assert = require("node:assert/strict");
const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const http = require("node:http");
const os = require("node:os");
const path = require("node:path");
const { PNG } = require("pngjs");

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

// A PNG as the browsers write it, in RGBA.
function decodePng(bytes) {
    const { width, height, data } = PNG.sync.read(bytes);
    return { width, height, data };
}

// A binary PPM as Qt writes it: the header's four fields, then RGB.
function decodePpm(bytes) {
    const header = bytes.toString("latin1", 0, 64).match(/^P6\s+(\d+)\s+(\d+)\s+255\s/);
    assert.ok(header, "a binary PPM of 8 bits a channel");
    const [width, height] = [Number(header[1]), Number(header[2])];
    const data = Buffer.alloc(width * height * 4, 255);
    for (let to = 0, from = header[0].length; to < data.length; to += 4, from += 3) {
        data[to] = bytes[from];
        data[to + 1] = bytes[from + 1];
        data[to + 2] = bytes[from + 2];
    }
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
    const file = path.join(scratch, "desktop.ppm");
    const output = execFileSync(process.env.ZAFFLE_SHOW_PICTURE, [file, String(SEED), ...times.map(String)],
        { encoding: "utf8", stdio: ["ignore", "pipe", "ignore"] });
    const [, celebration, laps, finale] = output.match(/celebration from (\d+) ms, victory laps from (\d+) ms, finale from (\d+) ms/).map(Number);
    const sheet = decodePpm(fs.readFileSync(file));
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

// A number that tells pictures apart: FNV-1a over each pixel's red, green
// and blue.
function fingerprint(data) {
    let hash = 0x811c9dc5;
    for (let i = 0; i < data.length; i += 4) {
        for (let channel = 0; channel < 3; ++channel)
            hash = Math.imul(hash ^ data[i + channel], 0x01000193);
    }
    return hash >>> 0;
}

// The seeded show's race ticks, one race interval apart, as the fingerprints of the
// desktop's pictures of them: made before the show is watched in real time,
// so that telling which tick a picture shows takes no longer than the
// picture. Rendered after each picture instead, every tick up to it, a busy
// machine took its next picture only after the race had ended.
function raceTicks() {
    const { celebration } = desktop([0]);
    const times = Array.from({ length: Math.ceil(celebration / RACE_MS) }, (_, k) => RACE_MS * k);
    const prints = [];
    for (let first = 0; first < times.length; first += 40)
        prints.push(...desktop(times.slice(first, first + 40)).scenes.map((scene) => fingerprint(scene.data)));
    return prints;
}

// The race tick (of raceTicks()) a picture shows; -1 when none.
function raceTickShown(picture, ticks) {
    return ticks.indexOf(fingerprint(picture.data));
}

// A picture as an 8-bit RGBA PNG, to be looked at after a failure.
function encodePng(picture) {
    return PNG.sync.write(picture);
}

// Why a picture taken ms after the page began is none of the show's race
// ticks: the desktop's scene nearest to it, at any 50-ms step of the whole
// show by then, and where the two differ (which cats' lanes, the line, the
// message). The picture, that scene and their difference in red are kept in
// a folder of their own, named in the answer, that outlives the run.
function whyNoTick(picture, ms) {
    const times = Array.from({ length: Math.ceil(ms / RACE_MS) + 2 }, (_, k) => RACE_MS * k);
    const differing = (scene) => {
        const pixels = [];
        for (let at = 0; at < scene.data.length; at += 4) {
            if (scene.data[at] !== picture.data[at] || scene.data[at + 1] !== picture.data[at + 1] || scene.data[at + 2] !== picture.data[at + 2])
                pixels.push([(at / 4) % WIDTH, Math.floor(at / 4 / WIDTH)]);
        }
        return pixels;
    };
    let nearest;
    for (let first = 0; first < times.length; first += 40) {
        for (const [i, scene] of desktop(times.slice(first, first + 40)).scenes.entries()) {
            const pixels = differing(scene);
            if (!nearest || pixels.length < nearest.pixels.length)
                nearest = { when: times[first + i], scene, pixels };
        }
    }
    const { when, scene, pixels } = nearest;
    const where = new Set(pixels.map(([x, y]) => {
        const cat = LANE_TOPS.findIndex((top) => y >= top && y < top + SPRITE);
        if (inside(LINE, x, y))
            return "the line";
        if (cat >= 0)
            return `cat ${cat + 1}`;
        return inside(TEXT, x, y) ? "the message" : "elsewhere";
    }));
    const box = pixels.reduce((b, [x, y]) => ({
        left: Math.min(b.left, x), top: Math.min(b.top, y), right: Math.max(b.right, x + 1), bottom: Math.max(b.bottom, y + 1),
    }), { left: WIDTH, top: HEIGHT, right: 0, bottom: 0 });
    const difference = { ...scene, data: Buffer.from(scene.data) };
    for (const [x, y] of pixels)
        difference.data.set([255, 0, 0], (y * WIDTH + x) * 4);
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), "zaffle-web-no-tick-"));
    fs.writeFileSync(path.join(folder, "shown.png"), encodePng(picture));
    fs.writeFileSync(path.join(folder, `desktop-${when}ms.png`), encodePng(scene));
    fs.writeFileSync(path.join(folder, "difference.png"), encodePng(difference));
    return `nearest the desktop at ${when} ms of ${times.at(-1)} ms: ${pixels.length} pixels differ, `
        + `in ${JSON.stringify(box)}, at ${[...where].join(", ")}; pictures in ${folder}`;
}

// Run in the page: the canvas as the page's repaints of what each tick
// changed left it, held to a whole repaint of the same moment (the page's
// own, on a resize event, as for any new size). Where the two first differ,
// or null.
function partlyAgainstWhole() {
    const canvas = document.querySelector("canvas"), g = canvas.getContext("2d");
    const read = () => g.getImageData(0, 0, canvas.width, canvas.height).data;
    const partly = read();
    window.dispatchEvent(new Event("resize"));
    const whole = read();
    for (let i = 0; i < whole.length; ++i) {
        if (whole[i] !== partly[i]) {
            const at = i >> 2;
            return `at ${at % canvas.width},${Math.floor(at / canvas.width)} of ${canvas.width} x ${canvas.height}: `
                + `${partly.slice(4 * at, 4 * at + 4)} instead of ${whole.slice(4 * at, 4 * at + 4)}`;
        }
    }
    return null;
}

function removeScratch() {
    fs.rmSync(scratch, { recursive: true, force: true });
}

module.exports = {
    SCENE, WIDTH, HEIGHT, LANE_TOPS, LINE, SPRITE, TEXT, SEED, RACE_MS, BLINK_MS, LAP_MS, FINALE_MS, message, literal,
    decodePng, crop, rgb, sceneBox, framedScene, firstDifference, findCat, messageShown, desktop, servePage, fingerprint, raceTicks, raceTickShown, whyNoTick, partlyAgainstWhole, removeScratch,
};
