// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

// The web page (scripts/web.sh) in Debian's Chromium, driven by playwright-core:
// opened from disk in a folder of its own, seeded through its address, its
// time under Playwright's clock, and its pictures held to the desktop's own
// (scene.cjs); from phones to 4K screens, and over HTTP. Run by CTest
// (tests/web/CMakeLists.txt), which names the page and the picture tool in
// ZAFFLE_WEB_PAGE and ZAFFLE_SHOW_PICTURE; engines.test.cjs tries Firefox
// and WebKit.
"use strict";

const { after, before, test } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const { chromium } = require("playwright-core");
const {
    SCENE, WIDTH, HEIGHT, LANE_TOPS, LINE, SPRITE, TEXT, SEED, RACE_MS, BLINK_MS, LAP_MS, FINALE_MS, message, literal,
    decodePng, crop, rgb, sceneBox, framedScene, firstDifference, findCat, messageShown, desktop, servePage, fingerprint, raceTicks, raceTickShown, whyNoTick, partlyAgainstWhole, removeScratch,
} = require("./scene.cjs");

// ---- The browser ----

let browser;
let pageUrl;
let served;

// Playwright starts it with a fresh profile folder of its own. Without
// these switches Chromium waits on connections the closed network refuses.
// At a ratio of its own Chromium lays the page out in device pixels, as in
// a zoomed window or on a HiDPI screen; a context's ratio is emulated on top,
// laid out in CSS pixels and scaled.
function launch(ratio) {
    return chromium.launch({
        executablePath: "/usr/bin/chromium",
        args: ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
            "--disable-background-networking", "--disable-component-update", "--disable-sync",
            ...(ratio ? [`--force-device-scale-factor=${ratio}`] : [])],
    });
}

before(async () => {
    served = await servePage();
    pageUrl = served.fileUrl;
    browser = await launch();
});

after(async () => {
    await browser?.close();
    await served?.close();
    removeScratch();
});

// A page of the seeded show with its clock stopped at its start; the page
// errors it meets and what its live region says are collected.
async function openShow({ deviceScaleFactor = 1, viewport = { width: 800, height: 500 }, colorScheme = "light", forcedColors = "none", on = browser } = {}) {
    const context = await on.newContext({ deviceScaleFactor, viewport, colorScheme, forcedColors });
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

// What the canvas shows, as Chromium puts it on the screen: cut from the
// whole view in device pixels, as a picture of the element alone is cut at
// whole CSS pixels.
async function screenshot(page) {
    const view = decodePng(await page.screenshot({ scale: "device" }));
    const box = await page.evaluate(() => {
        const canvas = document.querySelector("canvas"), { left, top } = canvas.getBoundingClientRect();
        return [Math.round(left * devicePixelRatio), Math.round(top * devicePixelRatio), canvas.width, canvas.height];
    });
    return crop(view, ...box);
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

// The canvas's fingerprint, taken in the page.
async function canvasFingerprint(page) {
    return page.evaluate(`(${fingerprint})(document.querySelector("canvas").getContext("2d")
        .getImageData(0, 0, ${WIDTH}, ${HEIGHT}).data)`);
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
            const want = onLine && x >= LINE.left && x < LINE.right ? SCENE.lineColour : [255, 255, 255];
            assert.deepEqual(rgb(shown, x, y), want, `line at ${x},${y}`);
        }
    }
    // No message yet: the whole picture is the desktop's.
    assert.equal(firstDifference(desktop([0]).scenes[0], shown, { withText: true }), null);
    assert.deepEqual(errors, []);
    await context.close();
});

test("a whole seeded show: race, blinks, victory laps, the tired finale", async () => {
    const { context, page, errors } = await openShow();
    const clock = page.clock;
    let t = 0;
    const to = async (when) => {
        await clock.runFor(when - t);
        t = when;
    };
    const { celebration, laps, finale } = desktop([0]);
    const reference = desktop([celebration - 1, celebration, laps, finale]).scenes;

    // The race tick by tick, each picture the desktop's of that tick: the
    // same draws in the same order, whichever Emscripten built the page.
    // Fingerprints first, taken where the pixels are; the pixels only where
    // those differ.
    const raceTimes = Array.from({ length: Math.ceil(celebration / RACE_MS) }, (_, k) => k * RACE_MS);
    for (let first = 0; first < raceTimes.length; first += 40) {
        const moments = raceTimes.slice(first, first + 40);
        const scenes = desktop(moments).scenes;
        for (const [i, when] of moments.entries()) {
            await to(when);
            if (await canvasFingerprint(page) !== fingerprint(scenes[i].data)) {
                assert.equal(firstDifference(scenes[i], await canvasRows(page, 0, HEIGHT), { withText: true }), null,
                    `the race at ${when} ms`);
            }
        }
    }

    // No cat past the line a millisecond before the desktop's win, then the
    // winner startled on the far side of it.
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
    const ticks = raceTicks();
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
    const ran = raceTickShown(shown, ticks);
    if (ran === -1)
        assert.fail(`the picture after ${elapsed} ms is none of the show's race ticks: ${whyNoTick(shown, elapsed)}`);
    assert.ok(ran >= 1, `the race moved in ${elapsed} ms`);
    assert.ok(ran * RACE_MS <= elapsed, `${ran} ticks of ${RACE_MS} ms in ${elapsed} ms`);
    assert.deepEqual(errors, []);
    await context.close();
});

test("at device pixel ratio 2: the cats exact 2 × 2 blocks, the line twice as wide, the message sharp", async (t) => {
    // A HiDPI screen: a browser at that ratio of its own.
    const hidpi = await launch(2);
    t.after(() => hidpi.close());
    const { context, page, errors } = await openShow({ deviceScaleFactor: 2, on: hidpi });
    const { celebration } = desktop([0]);
    await page.clock.runFor(celebration - 1);
    const shown = await screenshot(page);
    assert.equal(firstDifference(desktop([celebration - 1]).scenes[0], shown, { scale: 2, withText: true }), null);
    const row = 2 * 200;
    const lineColumns = [];
    for (let x = 0; x < shown.width; ++x) {
        if (String(rgb(shown, x, row)) === String(SCENE.lineColour))
            lineColumns.push(x);
    }
    assert.deepEqual([lineColumns.length, lineColumns[0], lineColumns.at(-1)], [2 * (LINE.right - LINE.left), 2 * LINE.left, 2 * LINE.right - 1]);
    // Drawn at the device's resolution, the message's letters have edges
    // inside the 2 × 2 blocks of scene pixels, not only between them.
    await page.clock.runFor(1);
    const won = await screenshot(page);
    let split = 0;
    for (let y = 2 * TEXT.top; y < 2 * TEXT.bottom; y += 2) {
        for (let x = 2 * TEXT.left; x < 2 * LINE.left; x += 2) {
            const block = [rgb(won, x, y), rgb(won, x + 1, y), rgb(won, x, y + 1), rgb(won, x + 1, y + 1)].map(String);
            split += new Set(block).size > 1;
        }
    }
    assert.ok(split > 50, `${split} of the message's 2 × 2 blocks hold more than one colour`);
    assert.deepEqual(errors, []);
    await context.close();
});

test("each tick repaints what it changed, and leaves the canvas as a whole repaint would, at a whole scale and on phones", async (t) => {
    // On phones the scale is not whole: sprite edges fall inside device
    // pixels, and sprites are smoothed.
    const cases = [
        { name: "whole scale", viewport: { width: 800, height: 500 }, ratio: 1, whole: true },
        { name: "1280 x 800 at pixel ratio 2", viewport: { width: 1280, height: 800 }, ratio: 2, whole: true },
        { name: "phone", viewport: { width: 360, height: 640 }, ratio: 1, whole: false },
        { name: "phone at pixel ratio 3", viewport: { width: 360, height: 640 }, ratio: 3, whole: false },
    ];
    const { celebration, laps, finale } = desktop([0]);
    // The whole race, the blinks, the laps and the finale's first ticks:
    // hundreds of ticks before each look.
    const moments = [celebration - 1, laps, finale - 1, finale + 10 * FINALE_MS];
    for (const { name, viewport, ratio, whole } of cases) {
        await t.test(name, async () => {
            const { context, page, errors } = await openShow({ deviceScaleFactor: ratio, viewport });
            const width = await page.evaluate(() => document.querySelector("canvas").width);
            assert.equal(Number.isInteger(width / WIDTH), whole, `${width} device pixels across`);
            let t = 0;
            for (const when of moments) {
                await page.clock.runFor(when - t);
                t = when;
                assert.equal(await page.evaluate(partlyAgainstWhole), null, `at ${when} ms`);
            }
            assert.deepEqual(errors, []);
            await context.close();
        });
    }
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
    // Busy only while a script that runs has yet to start the show.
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
            assert.equal(await page.locator("main").getAttribute("aria-busy"), javaScriptEnabled ? "false" : null);
            assert.deepEqual(errors, []);
            await context.close();
        });
    }
});

test("the whole scene in view and centred, at whole device pixels where they fill it well, on phones, zoomed windows and 4K", async (t) => {
    // scale: device pixels to a scene pixel. A zoomed window is a browser at
    // the zoom's ratio (see launch), its view the window's size over it.
    // Chromium resamples a canvas whose size in CSS pixels is not whole by
    // up to two device pixels where its ratio is emulated, so only the
    // others are held to every pixel.
    const cases = [
        { name: "phone", viewport: { width: 360, height: 640 }, ratio: 1, scale: 360 / WIDTH },
        { name: "landscape phone", viewport: { width: 640, height: 360 }, ratio: 1, scale: 360 / HEIGHT },
        { name: "phone at pixel ratio 3", viewport: { width: 360, height: 640 }, ratio: 3, scale: 3 * 360 / WIDTH },
        { name: "1920 x 1080, dark", viewport: { width: 1920, height: 1080 }, ratio: 1, scale: 2, colorScheme: "dark" },
        { name: "1280 x 800 at pixel ratio 2", viewport: { width: 1280, height: 800 }, ratio: 2, scale: 4 },
        { name: "1280 x 800 zoomed to 250 %", viewport: { width: 512, height: 320 }, ratio: 2.5, zoomed: true, scale: 2 },
        { name: "1280 x 800 zoomed to 500 %", viewport: { width: 256, height: 160 }, ratio: 5, zoomed: true, scale: 2 },
        { name: "4K", viewport: { width: 3840, height: 2160 }, ratio: 1, scale: 5 },
    ];
    const first = desktop([0]).scenes[0];
    for (const { name, viewport, ratio, zoomed = false, scale, colorScheme = "light" } of cases) {
        await t.test(name, async (row) => {
            const inBrowser = zoomed ? await launch(ratio) : browser;
            if (zoomed)
                row.after(() => inBrowser.close());
            const { context, page, errors } = await openShow({ deviceScaleFactor: ratio, viewport, colorScheme, on: inBrowser });
            const scrolls = await page.evaluate(() => {
                const view = document.documentElement;
                return [view.scrollWidth - view.clientWidth, view.scrollHeight - view.clientHeight];
            });
            assert.deepEqual(scrolls, [0, 0], "nothing to scroll to");
            const shown = decodePng(await page.screenshot({ scale: "device" }));
            assert.deepEqual([shown.width, shown.height], [viewport.width * ratio, viewport.height * ratio]);
            const box = sceneBox(shown);
            const brightness = box.ground.reduce((sum, v) => sum + v) / 3;
            assert.ok(colorScheme === "dark" ? brightness < 100 : brightness > 150 && brightness < 250,
                `the page ${box.ground} around the scene in the ${colorScheme} scheme`);
            const exact = zoomed || (Number.isInteger(WIDTH * scale / ratio) && Number.isInteger(HEIGHT * scale / ratio));
            for (const [size, whole, room, start] of [[box.width, WIDTH, shown.width, box.left], [box.height, HEIGHT, shown.height, box.top]]) {
                assert.ok(Math.abs(size - whole * scale) < (exact ? 1 : 3), `${size} device pixels for ${whole} scene pixels at ${scale}`);
                assert.ok(Math.abs(room - size - 2 * start) <= (exact ? 1 : 3), `centred: ${start} of ${room - size} before`);
            }
            if (Number.isInteger(scale) && exact) {
                assert.equal(firstDifference(first, crop(shown, box.left, box.top, box.width, box.height), { scale, withText: true }), null);
            } else {
                // The line where it belongs, and a cat in each lane.
                const row = box.top + Math.round(200 * scale);
                const green = [];
                for (let x = box.left; x < box.left + box.width; ++x) {
                    const [r, g, b] = rgb(shown, x, row);
                    if (g > 100 && r < g / 2 && b < g / 2)
                        green.push(x - box.left);
                }
                assert.ok(green[0] >= Math.floor(LINE.left * scale) - 2 && green.at(-1) <= Math.ceil(LINE.right * scale) + 1,
                    `the line at ${green[0]} to ${green.at(-1)}`);
                for (const top of LANE_TOPS) {
                    const dark = (x) => rgb(shown, box.left + x, box.top + Math.round((top + 20) * scale))[0] < 100;
                    assert.ok([...Array(Math.round(40 * scale)).keys()].some(dark), `a cat in the lane at ${top}`);
                }
            }
            assert.deepEqual(errors, []);
            await context.close();
        });
    }
});

test("in forced colours, light and dark, a frame in the system's text colour shows where the scene ends", async (t) => {
    // Chromium's forced colours: black text on white, or white on black.
    const cases = [
        { name: "light", colorScheme: "light", text: [0, 0, 0], ground: [255, 255, 255] },
        { name: "dark", colorScheme: "dark", text: [255, 255, 255], ground: [0, 0, 0] },
        { name: "light, on a phone", colorScheme: "light", text: [0, 0, 0], ground: [255, 255, 255], viewport: { width: 360, height: 640 } },
    ];
    const first = desktop([0]).scenes[0];
    for (const { name, colorScheme, text, ground, viewport = { width: 800, height: 500 } } of cases) {
        await t.test(name, async () => {
            const { context, page, errors } = await openShow({ viewport, colorScheme, forcedColors: "active" });
            const scene = framedScene(decodePng(await page.screenshot({ scale: "device" })), { text, ground, width: 2 });
            // The scene in its own colours; on a phone it shrinks to leave room for the frame.
            const canvas = await page.evaluate(() => [document.querySelector("canvas").width, document.querySelector("canvas").height]);
            assert.deepEqual([scene.width, scene.height], canvas);
            if (canvas[0] === WIDTH)
                assert.equal(firstDifference(first, scene, { withText: true }), null);
            else
                assert.deepEqual([rgb(scene, 0, 0), rgb(scene, scene.width - 1, scene.height - 1)], [[255, 255, 255], [255, 255, 255]]);
            assert.deepEqual(errors, []);
            await context.close();
        });
    }
});

test("over HTTP the page asks for nothing but itself, and the console stays empty", async () => {
    const context = await browser.newContext();
    const page = await context.newPage();
    const said = [];
    page.on("console", (message) => said.push(message.text()));
    page.on("pageerror", (error) => said.push(error.message));
    page.on("requestfailed", (request) => said.push(request.url()));
    served.requests.length = 0;
    await page.goto(`${served.httpUrl}?seed=${SEED}`);
    await page.locator("main[aria-busy=false]").waitFor();
    // A browser asks for an icon once the page has loaded.
    await page.waitForTimeout(1000);
    assert.deepEqual(served.requests, [`GET /zaffle.html?seed=${SEED} 200`]);
    assert.deepEqual(said, []);
    // Its icon is the packaged one, as zaffle_update_icons last drew it.
    const icon = fs.readFileSync(path.join(__dirname, "../../packaging/hicolor/32x32/apps/org.zaffle.zaffle.png"));
    assert.equal(await page.locator("link[rel=icon]").getAttribute("href"), "data:image/png;base64," + icon.toString("base64"));
    await context.close();
});
