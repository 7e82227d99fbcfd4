// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

// The web page (scripts/web.sh) in Debian's Chromium, driven by playwright-core:
// opened from disk in a folder of its own, seeded through its address, its
// time under Playwright's clock, and its pictures held to the desktop's own
// (tools/ShowPicture.cpp renders the same seeded moments through the
// window's painter). Run by CTest (tests/CMakeLists.txt), which names the
// page and the picture tool in ZAFFLE_WEB_PAGE and ZAFFLE_SHOW_PICTURE.
"use strict";

const { after, before, test } = require("node:test");
const assert = require("node:assert/strict");
const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const zlib = require("node:zlib");
const { chromium } = require("playwright-core");

// The scene's facts as the build writes them from the rules (tools/SceneFacts.cpp).
const SCENE = JSON.parse(fs.readFileSync(process.env.ZAFFLE_SCENE_FACTS, "utf8"));
const WIDTH = SCENE.width;
const HEIGHT = SCENE.height;
const LANE_TOPS = SCENE.laneTops;
const LINE = SCENE.line;
const SPRITE = SCENE.spriteSize;
const [RACE_MS, BLINK_MS, LAP_MS, FINALE_MS] = SCENE.intervals;
// Where the message may be drawn above the top lane; the font rasterisers
// of Qt and Chromium differ there, and only there.
const TEXT = { ...SCENE.message, bottom: LANE_TOPS[0] };
const SEED = 43200;  // the show of a start at noon: cat 2 wins

// The message for cat n in the scene's words, and text as a pattern that
// matches it alone.
const message = (n, ending) => `${SCENE.messageStart}${n}${ending}`;
const literal = (text) => text.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "zaffle-web-"));

// ---- Pictures: { width, height, data } in RGBA ----

// PNGs as Qt and Chromium write them: 8-bit RGB or RGBA, not interlaced.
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

// ---- The browser ----

let browser;
let pageUrl;

before(async () => {
    // The page in a folder of its own, as a visitor would save it.
    const folder = fs.mkdtempSync(path.join(scratch, "page-"));
    fs.copyFileSync(process.env.ZAFFLE_WEB_PAGE, path.join(folder, "zaffle.html"));
    pageUrl = "file://" + path.join(folder, "zaffle.html");
    // Playwright starts it with a fresh profile folder of its own. Without
    // these switches Chromium waits on connections the closed network refuses.
    browser = await chromium.launch({
        executablePath: "/usr/bin/chromium",
        args: ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
            "--disable-background-networking", "--disable-component-update", "--disable-sync"],
    });
});

after(async () => {
    await browser?.close();
    fs.rmSync(scratch, { recursive: true, force: true });
});

// A page of the seeded show with its clock stopped at its start; the page
// errors it meets and what its live region says are collected.
async function openShow({ deviceScaleFactor = 1 } = {}) {
    const context = await browser.newContext({ deviceScaleFactor, viewport: { width: 800, height: 500 } });
    await context.clock.install({ time: new Date("2026-12-13T12:00:00") });
    await context.clock.pauseAt(new Date("2026-12-13T12:00:01"));
    const page = await context.newPage();
    const errors = [];
    page.on("pageerror", (error) => errors.push(error.message));
    page.on("console", (message) => message.type() === "error" && errors.push(message.text()));
    await page.addInitScript(() => {
        window.zaffleSaid = [];
        new MutationObserver(() => {
            const region = document.getElementById("message");
            if (region && region.textContent !== (window.zaffleSaid.at(-1) ?? ""))
                window.zaffleSaid.push(region.textContent);
        }).observe(document, { subtree: true, childList: true, characterData: true });
    });
    await page.goto(`${pageUrl}?seed=${SEED}`);
    await page.locator("main[aria-busy=false]").waitFor();
    return { context, page, errors };
}

// What the canvas shows, as Chromium puts it on the screen.
async function screenshot(page) {
    return decodePng(await page.locator("canvas").screenshot({ scale: "device" }));
}

// The rows top to bottom of what the canvas holds, the rest left white:
// quicker than a screenshot, for stepping through time.
async function canvasRows(page, top, bottom) {
    const base64 = await page.evaluate(([top, bottom]) => {
        const canvas = document.querySelector("canvas");
        const data = canvas.getContext("2d").getImageData(0, top, canvas.width, bottom - top).data;
        let text = "";
        for (let i = 0; i < data.length; i += 0x8000)
            text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
        return btoa(text);
    }, [top, bottom]);
    const data = Buffer.alloc(WIDTH * HEIGHT * 4, 255);
    Buffer.from(base64, "base64").copy(data, top * WIDTH * 4);
    return { width: WIDTH, height: HEIGHT, data };
}

test("the first frame: four cats at x 8 in their lanes and the green line, as on the desktop", async () => {
    const { context, page, errors } = await openShow();
    const shown = await screenshot(page);
    assert.equal(await page.title(), "Zaffle");
    assert.equal(await page.locator("canvas").getAttribute("aria-label"), "Zaffle: a cat race");
    assert.equal(await page.locator("#message").getAttribute("aria-live"), "polite");
    for (let n = 1; n <= 4; ++n)
        assert.deepEqual(findCat(shown, n), { x: SCENE.startLeft, frame: 2 }, `cat ${n}`);
    for (let y = 0; y < HEIGHT; ++y) {
        const onLine = y >= LINE.top && y < LINE.bottom;
        for (let x = LINE.left - 1; x <= LINE.right; ++x) {
            const want = onLine && x >= LINE.left && x < LINE.right ? [0, 192, 0] : [255, 255, 255];
            assert.deepEqual(rgb(shown, x, y), want, `line at ${x},${y}`);
        }
    }
    // No message yet: the whole picture is the desktop's.
    assert.equal(firstDifference(desktop([0]).scenes[0], shown, { withText: true }), null);
    assert.deepEqual(errors, []);
    await context.close();
});

test("a whole seeded show: race, twenty blinks, ten laps, the tired finale", async () => {
    const { context, page, errors } = await openShow();
    const clock = page.clock;
    let t = 0;
    const to = async (when) => {
        await clock.runFor(when - t);
        t = when;
    };
    const { celebration, laps, finale } = desktop([0]);
    const reference = desktop([celebration - 1, celebration, laps, finale]).scenes;

    // The race: no cat past the line a millisecond before the desktop's win,
    // then the winner startled on the far side of it.
    await to(celebration - 1);
    let shown = await screenshot(page);
    assert.equal(firstDifference(reference[0], shown, { withText: true }), null);
    for (let n = 1; n <= 4; ++n)
        assert.ok(findCat(shown, n).x <= SCENE.lineX, `cat ${n} before the win`);
    assert.equal(await page.locator("#message").textContent(), "");
    await to(celebration);
    shown = await screenshot(page);
    assert.equal(firstDifference(reference[1], shown), null);
    assert.ok(messageShown(shown));
    const said = await page.locator("#message").textContent();
    const winner = Number(said.match(new RegExp(`^${literal(SCENE.messageStart)}(\\d)${literal(SCENE.wins)}$`))[1]);
    const { x: winnerAt } = findCat(shown, winner);
    assert.deepEqual(findCat(shown, winner), { x: winnerAt, frame: 8 });
    assert.ok(winnerAt >= SCENE.lineX, `the winner at ${winnerAt}, past the line`);

    // The blinks, BLINK_MS apart: the line's colour changes on each and
    // only then; the message shows on every second.
    let colour = rgb(shown, SCENE.lineX, 200);
    let blinks = 0;
    while (t + BLINK_MS <= laps) {
        await to(t + BLINK_MS - 1);
        assert.deepEqual(rgb(await canvasRows(page, 200, 201), SCENE.lineX, 200), colour, `no blink before ${t + 1} ms`);
        await to(t + 1);
        const blink = await canvasRows(page, TEXT.top, 201);
        ++blinks;
        assert.notDeepEqual(rgb(blink, SCENE.lineX, 200), colour, `blink ${blinks}`);
        colour = rgb(blink, SCENE.lineX, 200);
        assert.equal(messageShown(blink), blinks % 2 === 0, `the message on blink ${blinks}`);
    }
    assert.equal(blinks, SCENE.blinks);
    assert.equal(t, laps);
    shown = await screenshot(page);
    assert.equal(firstDifference(reference[2], shown), null);
    assert.deepEqual(findCat(shown, winner), { x: 0, frame: 0 });

    // The laps, LAP_MS a step, each a few pixels a step faster than the last.
    let at = 0;
    let speed = SCENE.firstLapSpeed;
    let lapsRun = 0;
    const lane = [LANE_TOPS[winner - 1], LANE_TOPS[winner - 1] + SPRITE];
    while (t < finale) {
        await to(t + LAP_MS);
        const { x } = findCat(await canvasRows(page, ...lane), winner);
        if (x === 0) {
            assert.ok(at + speed > SCENE.lineX, `lap ${lapsRun + 1} ends past the line`);
            ++lapsRun;
            speed += SCENE.lapSpeedUp;
        } else {
            assert.equal(x, at + speed, `at ${t} ms`);
        }
        at = x;
    }
    ++lapsRun;  // the last one ends with the tired message, not at the left edge
    assert.equal(lapsRun, SCENE.laps);
    assert.equal(speed, SCENE.firstLapSpeed + (SCENE.laps - 1) * SCENE.lapSpeedUp);
    assert.equal(t, finale);
    shown = await screenshot(page);
    assert.equal(firstDifference(reference[3], shown), null);
    assert.equal(await page.locator("#message").textContent(), message(winner, SCENE.tired));

    // The finale: the winner sleeps, its frames changing FINALE_MS after
    // the laps, then each time a little later than the time before.
    let frame = findCat(shown, winner).frame;
    for (let interval = FINALE_MS; interval <= FINALE_MS + 8 * SCENE.finaleSlowing; interval += SCENE.finaleSlowing) {
        await to(t + interval - 1);
        assert.equal(findCat(await canvasRows(page, ...lane), winner).frame, frame, `no finale tick before ${t + 1} ms`);
        await to(t + 1);
        const next = findCat(await canvasRows(page, ...lane), winner).frame;
        assert.equal(next, frame === 6 ? 7 : 6, `the finale's tick after ${interval} ms`);
        frame = next;
    }

    assert.deepEqual(await page.evaluate(() => window.zaffleSaid), [message(winner, SCENE.wins), message(winner, SCENE.tired)]);
    assert.deepEqual(errors, []);
    await context.close();
});

test("timers held back, as in a hidden tab or a sleeping laptop, and the show catches up", async () => {
    const { context, page, errors } = await openShow();
    // Mid-race, then a jump into the victory laps, to a millisecond before
    // a lap's step: the page's one pending timer fires once, late, and must
    // run every tick due by then and none after.
    const { laps } = desktop([0]);
    const moments = [3000, laps + 4999, laps + 5000];
    const reference = desktop(moments).scenes;
    assert.notEqual(firstDifference(reference[1], reference[2]), null, "a step falls due at the last moment");
    await page.clock.runFor(moments[0]);
    assert.equal(firstDifference(reference[0], await screenshot(page), { withText: true }), null);
    await page.clock.fastForward(moments[1] - moments[0]);
    assert.equal(firstDifference(reference[1], await screenshot(page)), null);
    await page.clock.runFor(moments[2] - moments[1]);
    assert.equal(firstDifference(reference[2], await screenshot(page)), null);
    assert.deepEqual(errors, []);
    await context.close();
});

test("in real time: the race moves, and never ahead of the clock", async () => {
    const context = await browser.newContext();
    const page = await context.newPage();
    const errors = [];
    page.on("pageerror", (error) => errors.push(error.message));
    // The show starts after the page's first script; the time since then
    // bounds the show's own.
    await page.addInitScript(() => { window.zaffleOpened = performance.now(); });
    await page.goto(`${pageUrl}?seed=${SEED}`);
    await page.locator("main[aria-busy=false]").waitFor();
    await page.waitForTimeout(1000);
    const shown = await screenshot(page);
    const elapsed = await page.evaluate(() => performance.now() - window.zaffleOpened);
    // Every race tick changes a cat's frame, so the picture tells how many ran.
    const times = Array.from({ length: Math.ceil(elapsed / RACE_MS) + 2 }, (_, k) => RACE_MS * k);
    const ticks = desktop(times).scenes.findIndex((scene) => firstDifference(scene, shown, { withText: true }) === null);
    assert.notEqual(ticks, -1, `the picture after ${elapsed} ms is the show's within ${times.at(-1)} ms`);
    assert.ok(ticks >= 1, `the race moved in ${elapsed} ms`);
    assert.ok(ticks * RACE_MS <= elapsed, `${ticks} ticks of ${RACE_MS} ms in ${elapsed} ms`);
    assert.deepEqual(errors, []);
    await context.close();
});

test("at device pixel ratio 2: the cats exact 2 × 2 blocks, the line twice as wide", async () => {
    const { context, page, errors } = await openShow({ deviceScaleFactor: 2 });
    const { celebration } = desktop([0]);
    await page.clock.runFor(celebration - 1);
    const shown = await screenshot(page);
    assert.equal(firstDifference(desktop([celebration - 1]).scenes[0], shown, { scale: 2, withText: true }), null);
    const row = 2 * 200;
    const lineColumns = [];
    for (let x = 0; x < shown.width; ++x) {
        const [r, g, b] = rgb(shown, x, row);
        if (r === 0 && g === 192 && b === 0)
            lineColumns.push(x);
    }
    assert.deepEqual([lineColumns.length, lineColumns[0], lineColumns.at(-1)], [2 * (LINE.right - LINE.left), 2 * LINE.left, 2 * LINE.right - 1]);
    assert.deepEqual(errors, []);
    await context.close();
});

test("without WebAssembly, a canvas or JavaScript the page says so in one line", async (t) => {
    const cases = [
        { name: "no WebAssembly", initScript: () => delete window.WebAssembly, says: /needs WebAssembly/ },
        {
            name: "WebAssembly refused",
            initScript: () => { WebAssembly.instantiate = () => Promise.reject(new Error("refused")); },
            says: /could not start its WebAssembly/,
        },
        { name: "no canvas", initScript: () => { HTMLCanvasElement.prototype.getContext = () => null; }, says: /needs a canvas/ },
        { name: "no JavaScript", javaScriptEnabled: false, says: /needs JavaScript/ },
    ];
    for (const { name, initScript, javaScriptEnabled = true, says } of cases) {
        await t.test(name, async () => {
            const context = await browser.newContext({ javaScriptEnabled });
            const page = await context.newPage();
            const errors = [];
            page.on("pageerror", (error) => errors.push(error.message));
            if (initScript)
                await page.addInitScript(initScript);
            await page.goto(pageUrl);
            const line = page.locator("#failure");
            await line.waitFor();
            assert.match(await line.textContent(), says);
            assert.ok((await line.boundingBox()).height < 30, "one line");
            assert.equal(await page.locator("canvas").isVisible(), false);
            assert.deepEqual(errors, []);
            await context.close();
        });
    }
});
