// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

// The web page as a visitor meets it in the other engines, both from
// Debian: Firefox ESR through its own WebDriver BiDi, driven by
// puppeteer-core, and WebKitGTK through webkit2gtk-driver, a classic W3C
// WebDriver server, driven by a few lines of fetch below (no client library
// needed for five commands). Each runs one whole seeded show in real time,
// served over HTTP; Firefox also changes its pixel ratio under a stopped
// show and forces its colours, WebKit zooms. ZAFFLE_ENGINE picks one
// (firefox, webkit).
"use strict";

const { after, before, test } = require("node:test");
const assert = require("node:assert/strict");
const { execFileSync, spawn } = require("node:child_process");
const net = require("node:net");
const {
    WIDTH, HEIGHT, SEED, RACE_MS, BLINK_MS, SCENE, message, literal, crop, decodePng, desktop, findCat, firstDifference, framedScene, messageShown,
    raceTicks, raceTickShown, sceneBox, servePage, partlyAgainstWhole, removeScratch, whyNoTick,
} = require("./scene.cjs");

// ---- Firefox ----

// prefs: Firefox's own settings for the fresh profile it starts with.
async function firefox(prefs = {}) {
    const puppeteer = require("puppeteer-core");
    const browser = await puppeteer.launch({
        browser: "firefox", executablePath: "/usr/bin/firefox-esr", headless: true,
        defaultViewport: { width: 1000, height: 600 }, extraPrefsFirefox: prefs,
    });
    const page = await browser.newPage();
    const errors = [];
    page.on("console", (message) => errors.push(`${message.type()}: ${message.text()}`));
    page.on("pageerror", (error) => errors.push(error.message));
    page.on("requestfailed", (request) => errors.push(request.url()));
    return {
        errors,
        open: (url) => page.goto(url),
        evaluate: (script) => page.evaluate(script),
        // Through BiDi's browsingContext.setViewport, as a zoom does: the
        // same size in CSS pixels at another ratio.
        setRatio: (deviceScaleFactor) => page.setViewport({ width: 1000, height: 600, deviceScaleFactor }),
        resize: (width, height) => page.setViewport({ width, height }),
        view: async () => Buffer.from(await page.screenshot()),
        close: () => browser.close(),
    };
}

// ---- WebKit ----

// A free port on the loopback, for a server that cannot pick its own.
function freePort() {
    return new Promise((resolve) => {
        const server = net.createServer().listen(0, "127.0.0.1", () => {
            const { port } = server.address();
            server.close(() => resolve(port));
        });
    });
}

// WebKitGTK draws into a GTK window, so it gets an X server of its own.
async function webkit() {
    const xvfb = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", "1600x1000x24", "-nolisten", "tcp"],
        { stdio: ["ignore", "ignore", "ignore", "pipe"] });
    const display = await new Promise((resolve) => xvfb.stdio[3].once("data", (data) => resolve(String(data).trim())));
    const port = await freePort();
    const driver = spawn("WebKitWebDriver", [`--port=${port}`], { env: { ...process.env, DISPLAY: `:${display}` }, stdio: "ignore" });
    const base = `http://127.0.0.1:${port}`;
    const multiarch = execFileSync("dpkg-architecture", ["-qDEB_HOST_MULTIARCH"], { encoding: "utf8" }).trim();
    async function call(method, path, body) {
        const response = await fetch(base + path, {
            method, headers: { "content-type": "application/json" }, body: body && JSON.stringify(body),
        });
        const { value } = await response.json();
        if (!response.ok)
            throw new Error(`WebDriver ${method} ${path}: ${value.error}: ${value.message}`);
        return value;
    }
    for (let tries = 0; ; ++tries) {
        try {
            await call("GET", "/status");
            break;
        } catch (error) {
            if (tries === 50)
                throw error;
            await new Promise((resolve) => setTimeout(resolve, 100));
        }
    }
    const { sessionId } = await call("POST", "/session", {
        capabilities: {
            alwaysMatch: {
                "webkitgtk:browserOptions": {
                    binary: `/usr/lib/${multiarch}/webkit2gtk-4.1/MiniBrowser`, args: ["--automation"],
                },
            },
        },
    });
    const session = `/session/${sessionId}`;
    await call("POST", `${session}/window/rect`, { x: 0, y: 0, width: 1000, height: 800 });
    return {
        // Keys to the browser itself, as a user zooms: with no window manager
        // they go to the window under the pointer.
        keys: (keys) => execFileSync("xdotool", ["mousemove", "500", "400", "key", keys], { env: { ...process.env, DISPLAY: `:${display}` } }),
        // Its console cannot be read through classic WebDriver; what the page
        // asks the server for, and that the show starts and runs, can.
        errors: null,
        // The window's outer size.
        resize: (width, height) => call("POST", `${session}/window/rect`, { width, height }),
        open: (url) => call("POST", `${session}/url`, { url }),
        evaluate: (script) => call("POST", `${session}/execute/sync`, { script: `return (${script})();`, args: [] }),
        view: async () => Buffer.from(await call("GET", `${session}/screenshot`), "base64"),
        close: async () => {
            await call("DELETE", session).catch(() => {});
            driver.kill();
            xvfb.kill();
        },
    };
}

// ---- The show ----

const engines = { firefox, webkit };
const engine = process.env.ZAFFLE_ENGINE;
let served;
let browser;

before(async () => {
    assert.ok(engines[engine], `ZAFFLE_ENGINE is one of ${Object.keys(engines)}`);
    served = await servePage();
    browser = await engines[engine]();
});

after(async () => {
    await browser?.close();
    await served?.close();
    removeScratch();
});

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The canvas as the engine shows it, cut from the whole view: the drivers'
// pictures of the element alone are a row off in WebKit and rounded to CSS
// pixels in Firefox. Its place is asked before and after the picture: a
// window still settling (WebKit's on a busy machine) may move it in between.
async function canvasShown() {
    const place = () => browser.evaluate(() => {
        const canvas = document.querySelector("canvas"), box = canvas.getBoundingClientRect();
        return { left: box.left * devicePixelRatio, top: box.top * devicePixelRatio, width: canvas.width, height: canvas.height };
    });
    for (let tries = 0; tries < 10; ++tries) {
        const before = await place();
        const view = decodePng(await browser.view());
        const after = await place();
        if (JSON.stringify(before) === JSON.stringify(after))
            return crop(view, after.left, after.top, after.width, after.height);
    }
    assert.fail("the canvas never kept its place for a picture");
}

// Opens the seeded show and waits until it has started.
async function openShow(on = browser) {
    await on.open(`${served.httpUrl}?seed=${SEED}`);
    for (let tries = 0; tries < 100; ++tries) {
        if (await on.evaluate(() => document.querySelector("main").getAttribute("aria-busy")) === "false")
            return;
        await sleep(100);
    }
    assert.fail("the show did not start");
}

// Stops the show: once its pending timer has run, it sets no other. The
// picture of where it stopped, once two in a row agree (a busy machine
// may show the page a moment late).
async function stopShow() {
    await browser.evaluate(() => { window.setTimeout = () => 0; });
    let before = await canvasShown();
    for (let tries = 0; tries < 10; ++tries) {
        await sleep(300);
        const now = await canvasShown();
        if (firstDifference(before, now, { withText: true }) === null)
            return now;
        before = now;
    }
    assert.fail("the show never stopped");
}

test(`in ${engine}: the desktop's picture, centred at a whole scale; the show runs to its finale, repainting what each tick changed, and speaks twice`, async () => {
    const { finale } = desktop([0]);
    const ticks = raceTicks();
    await openShow();
    // What the live region says, from before it first speaks.
    await browser.evaluate(() => {
        window.zaffleSaid = [];
        const region = document.getElementById("message");
        new MutationObserver(() => window.zaffleSaid.push(region.textContent))
            .observe(region, { subtree: true, childList: true, characterData: true });
    });

    // The picture as first taken is one of the desktop's race ticks, and
    // none the page's clock has not reached; a second later it has moved on.
    // A busy machine may show the page a moment late: a few tries.
    let first, firstAt, tick = -1;
    for (let tries = 0; tries < 5 && tick === -1; ++tries) {
        first = await canvasShown();
        firstAt = await browser.evaluate(() => performance.now());
        tick = raceTickShown(first, ticks);
    }
    if (tick === -1)
        assert.fail(`the picture ${firstAt} ms after opening is none of the show's race ticks: ${whyNoTick(first, firstAt)}`);
    assert.ok(tick * RACE_MS <= firstAt, `tick ${tick} by ${firstAt} ms`);
    await sleep(1000);
    const later = await canvasShown();
    const laterAt = await browser.evaluate(() => performance.now());
    const laterTick = raceTickShown(later, ticks);
    if (laterTick === -1)
        assert.fail(`the picture ${laterAt} ms after opening is none of the show's race ticks: ${whyNoTick(later, laterAt)}`);
    assert.ok(laterTick > tick, `the race moved on from tick ${tick} to ${laterTick}`);

    const layout = await browser.evaluate(() => {
        const canvas = document.querySelector("canvas"), box = canvas.getBoundingClientRect(), view = document.documentElement;
        return {
            across: view.clientWidth, down: view.clientHeight, ratio: devicePixelRatio,
            left: box.left, top: box.top, width: canvas.width, height: canvas.height,
            scrolls: view.scrollWidth > view.clientWidth || view.scrollHeight > view.clientHeight,
        };
    });
    const scale = layout.width / WIDTH;
    assert.ok(Number.isInteger(scale) && scale * HEIGHT === layout.height, `a whole scale: ${JSON.stringify(layout)}`);
    assert.ok((scale + 1) * WIDTH > layout.across * layout.ratio || (scale + 1) * HEIGHT > layout.down * layout.ratio, "the largest that fits");
    assert.ok(Math.abs(layout.across - 2 * layout.left - layout.width / layout.ratio) <= 1, "centred across");
    assert.ok(Math.abs(layout.down - 2 * layout.top - layout.height / layout.ratio) <= 1, "centred down");
    assert.equal(layout.scrolls, false);

    while (await browser.evaluate(() => performance.now()) < finale + 1000)
        await sleep(500);
    const said = await browser.evaluate(() => window.zaffleSaid);
    const winner = said[0]?.match(new RegExp(`^${literal(SCENE.messageStart)}(\\d)${literal(SCENE.wins)}$`))?.[1];
    assert.deepEqual(said, [message(winner, SCENE.wins), message(winner, SCENE.tired)]);
    assert.ok(messageShown(await canvasShown()), "the tired message drawn");
    // Hundreds of ticks, each repainting what it changed.
    assert.equal(await browser.evaluate(partlyAgainstWhole), null, "the canvas as a whole repaint would leave it");

    assert.deepEqual(served.requests, [`GET /zaffle.html?seed=${SEED} 200`]);
    if (browser.errors)
        assert.deepEqual(browser.errors, []);
});

// Headless Chromium under CDP's Emulation.setDeviceMetricsOverride changes
// devicePixelRatio but fires no media query change (nor a resize), so this
// runs where the ratio changes as on a desktop.
test(`in ${engine}: a new pixel ratio alone repaints at once`, { skip: engine !== "firefox" && "classic WebDriver cannot change the ratio" }, async () => {
    await openShow();
    const before = await stopShow();
    await browser.setRatio(2);
    // 1000 × 600 CSS pixels at ratio 2 hold the scene three times over.
    for (let tries = 0; tries < 10 && await browser.evaluate(() => document.querySelector("canvas").width) !== 3 * WIDTH; ++tries)
        await sleep(100);
    assert.equal(firstDifference(before, await canvasShown(), { scale: 3, withText: true }), null);
});

// MiniBrowser zooms by 1.2 a step, leaving devicePixelRatio at 1: the page
// learns the zoom from its view's new size in CSS pixels alone.
test(`in ${engine}: zoomed by the browser, drawn at the screen's own pixels`, { skip: engine !== "webkit" && "only WebKit leaves its zoom out of the ratio" }, async () => {
    await openShow();
    const before = await stopShow();
    // The picture once the view is the size given in CSS pixels and the
    // scene has kept its place for two pictures.
    async function zoomed(keys, across) {
        browser.keys(keys);
        let last;
        for (let tries = 0; tries < 50; ++tries) {
            if (Math.abs(await browser.evaluate(() => document.documentElement.clientWidth) - across) <= 1) {
                const view = decodePng(await browser.view()), box = sceneBox(view);
                if (JSON.stringify(box) === JSON.stringify(last?.box))
                    return { ...last, canvas: await browser.evaluate(() => [document.querySelector("canvas").width, document.querySelector("canvas").height]) };
                last = { view, box };
            }
            await sleep(200);
        }
        assert.fail(`the view never settled at ${across} CSS pixels across`);
    }
    // Zoomed out, the scene stays whole at one device pixel a scene pixel,
    // as before the zoom; zoomed in, it fills the view at the screen's own
    // pixels, none stretched by the browser.
    const out = await zoomed("ctrl+minus", 1200);
    assert.deepEqual([out.box.width, out.box.height], [WIDTH, HEIGHT]);
    assert.equal(firstDifference(before, crop(out.view, out.box.left, out.box.top, WIDTH, HEIGHT), { withText: true }), null);
    await zoomed("ctrl+0", 1000);
    const into = await zoomed("ctrl+plus", 1000 / 1.2);
    assert.deepEqual([into.box.width, into.box.height], into.canvas);
    assert.equal(into.box.width, into.view.width, "the scene fills the view across");
    const back = await zoomed("ctrl+0", 1000);
    assert.equal(firstDifference(before, crop(back.view, back.box.left, back.box.top, WIDTH, HEIGHT), { withText: true }), null);
});

// Firefox forces colours when told to use its own on every page, as its
// high-contrast setting does; each palette is a browser of its own.
test(`in ${engine}: in forced colours, light and dark, a frame in the system's text colour shows where the scene ends`, { skip: engine !== "firefox" && "WebKit has no forced colours" }, async (t) => {
    const cases = [
        { name: "light", text: [0, 0, 0], ground: [255, 255, 255] },
        { name: "dark", text: [255, 255, 255], ground: [0, 0, 0] },
    ];
    const hex = (colour) => "#" + colour.map((v) => v.toString(16).padStart(2, "0")).join("");
    for (const { name, text, ground } of cases) {
        await t.test(name, async (row) => {
            const forced = await firefox({
                "browser.display.document_color_use": 2, "browser.display.foreground_color": hex(text), "browser.display.background_color": hex(ground),
            });
            row.after(() => forced.close());
            await openShow(forced);
            const scene = framedScene(decodePng(await forced.view()), { text, ground, width: 2 });
            assert.deepEqual([scene.width, scene.height], [WIDTH, HEIGHT]);
            // In its own colours: black cats on white, one in each lane.
            for (let n = 1; n <= 4; ++n)
                findCat(scene, n);
            assert.deepEqual(forced.errors, []);
        });
    }
});

// On a phone the scale is not whole: sprite edges fall inside device
// pixels, and sprites are smoothed.
test(`in ${engine}: at a phone's size, each tick repaints what it changed as a whole repaint would`, async (t) => {
    await browser.resize(360, 640);
    t.after(() => browser.resize(1000, engine === "webkit" ? 800 : 600));
    await openShow();
    const width = await browser.evaluate(() => document.querySelector("canvas").width);
    assert.ok(width < WIDTH, `${width} device pixels across`);
    // The race and the first blinks: hundreds of ticks.
    const { celebration } = desktop([0]);
    while (await browser.evaluate(() => performance.now()) < celebration + 3 * BLINK_MS)
        await sleep(500);
    assert.equal(await browser.evaluate(partlyAgainstWhole), null);
});
