#!/usr/bin/env node

// SPDX-FileCopyrightText: 2027 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The browser runs of the web benchmark, driven by bench/web.sh: the game's
// page and the floor's, served gzipped from a local server, each run in a
// Chromium of its own, alternated. Prints one line per value:
//
//   KIND MEASURE VALUE
//
// and its progress on stderr. docs/performance.md ("In a browser") says what
// each measure is.
//
//   bench/web.mjs --driver DIR --chromium PATH --game PAGE-DIR --floor PAGE-DIR
//                 [--quick N] [--link N] [--pairs N] [--idle S]
//
// --driver is the folder where playwright-core was installed (npm ci);
// --quick pairs of start-up runs, --link pairs of start-up runs over an
// emulated school connection, then --pairs pairs of long runs (memory and
// --idle seconds of idle CPU), after one warm-up pair.

import fs from "node:fs";
import http from "node:http";
import { createRequire } from "node:module";
import path from "node:path";
import { parseArgs } from "node:util";
import zlib from "node:zlib";

const { values: options } = parseArgs({
    options: {
        driver: { type: "string" },
        chromium: { type: "string" },
        game: { type: "string" },
        floor: { type: "string" },
        quick: { type: "string", default: "9" },
        link: { type: "string", default: "0" },
        pairs: { type: "string", default: "3" },
        idle: { type: "string", default: "20" },
    },
});
for (const name of ["driver", "chromium", "game", "floor"])
    if (!options[name])
        throw new Error(`--${name} is required`);
const quickPairs = Number(options.quick);
const linkPairs = Number(options.link);
const longPairs = Number(options.pairs);
const idleSeconds = Number(options.idle);

const require = createRequire(path.join(path.resolve(options.driver), "package.json"));
const { chromium } = require("playwright-core");

// The window's size: the benchmark's desktop display, 1280x1024.
const viewport = { width: 1280, height: 1024 };
// Memory is read this long after the first paint; the idle window starts
// `rest` after it: the game's text cursor blinks for 10 s after the last
// input (window/caretrest.cpp), here the start, then holds still.
const settleMs = 2000;
const restMs = 11000;
// The fresh browser is left this long before the navigation starts, so that
// its own start (its GPU process, its first renderer) is not in the figure.
const browserSettleMs = 1000;
const runTimeoutMs = 120000;
// A school's connection as Chromium's DevTools emulate it: 50 Mbit/s down,
// 10 up, 20 ms more on every round trip. Over the loopback the page arrives
// at once, which makes the programs' own start weigh the most.
const schoolLink = { offline: false, latency: 20, downloadThroughput: 50e6 / 8, uploadThroughput: 10e6 / 8 };

const log = (...words) => console.error("web.mjs:", ...words);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// --- the pages, served as a web server would --------------------------------
// Every file is gzipped at zlib's default level (6, as Apache's mod_deflate
// and most servers set up for compression), once, before the first run, so
// that the server's own work is in no run; PNG is sent as it is.

const types = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".png": "image/png",
    ".svg": "image/svg+xml",
    ".txt": "text/plain; charset=utf-8",
};
const uncompressed = new Set([".png"]);

function loadPage(dir) {
    const files = new Map();
    for (const name of fs.readdirSync(dir)) {
        const file = path.join(dir, name);
        if (!fs.statSync(file).isFile())
            continue;
        const body = fs.readFileSync(file);
        const ext = path.extname(name);
        files.set(name, {
            type: types[ext] ?? "application/octet-stream",
            body,
            gzip: uncompressed.has(ext) ? null : zlib.gzipSync(body, { level: 6 }),
        });
    }
    return files;
}
const pages = { game: loadPage(options.game), floor: loadPage(options.floor) };

// What the server sent, in bodies, since the last reset.
let served = { bytes: 0 };
const server = http.createServer((request, response) => {
    const url = new URL(request.url, "http://localhost");
    const match = /^\/(game|floor)\/([^/]*)$/.exec(url.pathname);
    const file = match && pages[match[1]].get(match[2] || "index.html");
    if (!file) {
        response.writeHead(404, { "Content-Length": 0 });
        response.end();
        return;
    }
    const gzip = file.gzip && /\bgzip\b/.test(request.headers["accept-encoding"] ?? "");
    const body = gzip ? file.gzip : file.body;
    const headers = { "Content-Type": file.type, "Content-Length": body.length, "Cache-Control": "no-cache" };
    if (file.gzip)
        headers.Vary = "Accept-Encoding";
    if (gzip)
        headers["Content-Encoding"] = "gzip";
    response.writeHead(200, headers);
    response.end(body);
    served.bytes += body.length;
});
await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
const origin = `http://127.0.0.1:${server.address().port}`;

// --- reading /proc --------------------------------------------------------------

// Kilobytes of a process's memory: resident, proportional, and its own
// (private, clean or dirty: what closing the page gives back).
function memoryOf(pid) {
    const fields = {};
    for (const line of fs.readFileSync(`/proc/${pid}/smaps_rollup`, "utf8").split("\n")) {
        const m = /^(\w+):\s+(\d+) kB/.exec(line);
        if (m)
            fields[m[1]] = Number(m[2]);
    }
    return { rss: fields.Rss, pss: fields.Pss, own: fields.Private_Clean + fields.Private_Dirty };
}

// Nanoseconds on a CPU, summed over a process's threads; 0 once it is gone.
function runNs(pid) {
    let total = 0;
    let tasks;
    try {
        tasks = fs.readdirSync(`/proc/${pid}/task`);
    } catch {
        return 0;
    }
    for (const task of tasks) {
        try {
            total += Number(fs.readFileSync(`/proc/${pid}/task/${task}/schedstat`, "utf8").split(" ")[0]);
        } catch {
            // The thread ended meanwhile.
        }
    }
    return total;
}

function commandLine(pid) {
    try {
        return fs.readFileSync(`/proc/${pid}/cmdline`, "utf8").replaceAll("\0", " ");
    } catch {
        return "";
    }
}

// --- in the page ----------------------------------------------------------------
// Added to every page before its own scripts. It watches the drawing of Qt's
// window canvases (Qt's WebAssembly platform puts each frame of a window
// into its canvas with putImageData) and notes the time of the first frame
// that shows the window's own content: for the game, the cyan boxes of the
// problem's terms along the top; for the floor, the clock's dark digits
// under its menu bar. It also counts the frames drawn, keeps the program's
// WebAssembly memory to read its size, and notes when the program's instance
// was made, where its own start begins.
function probe(kind) {
    const bench = { frames: 0, painted: null, memory: null, instantiated: null };
    globalThis.__zinfBench = bench;
    const shows = (context) => {
        const width = context.canvas.width, height = context.canvas.height;
        if (kind === "game") {
            const w = Math.min(740, width), h = Math.min(160, height);
            if (w <= 0 || h <= 0)
                return false;
            const pixels = context.getImageData(0, 0, w, h).data;
            let cyan = 0;
            for (let i = 0; i < pixels.length; i += 4)
                cyan += pixels[i] < 16 && pixels[i + 1] > 240 && pixels[i + 2] > 240 && pixels[i + 3] > 240;
            return cyan > 500;
        }
        const w = Math.min(300, width), h = Math.min(80, height - 40);
        if (w <= 0 || h <= 0)
            return false;
        const pixels = context.getImageData(0, 40, w, h).data;
        let dark = 0;
        for (let i = 0; i < pixels.length; i += 4)
            dark += pixels[i + 3] > 240 && pixels[i] + pixels[i + 1] + pixels[i + 2] < 230;
        return dark > 20;
    };
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (...args) {
        put.apply(this, args);
        if (!this.canvas.classList?.contains("qt-window-content"))
            return;
        bench.frames += 1;
        if (bench.painted === null && shows(this)) {
            bench.painted = performance.now();
            globalThis.zinfBenchPainted?.(bench.painted);
        }
    };
    const keepMemory = (imports, result) => {
        bench.instantiated ??= performance.now();
        const instance = result instanceof WebAssembly.Instance ? result : result?.instance;
        for (const value of [...Object.values(instance?.exports ?? {}), ...Object.values(imports?.env ?? {})])
            if (value instanceof WebAssembly.Memory)
                bench.memory = value;
        return result;
    };
    for (const name of ["instantiate", "instantiateStreaming"]) {
        const original = WebAssembly[name];
        WebAssembly[name] = function (source, imports, ...rest) {
            return original.call(this, source, imports, ...rest).then((result) => keepMemory(imports, result));
        };
    }
}

// --- one run ----------------------------------------------------------------------

function emit(kind, measure, value) {
    console.log(`${kind} ${measure} ${value}`);
}

const flags = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
               "--disable-component-update", "--disable-sync"];
const asRoot = process.getuid?.() === 0;

async function run(kind, long, record, link = false) {
    // A browser of its own for every run: a fresh profile (Playwright makes
    // one in TMPDIR for every launch and removes it at close), an empty
    // cache, nothing compiled from an earlier run.
    const browser = await chromium.launch({
        executablePath: options.chromium,
        headless: true,
        chromiumSandbox: !asRoot,
        args: flags,
    });
    try {
        const browserSession = await browser.newBrowserCDPSession();
        const context = await browser.newContext({ viewport, deviceScaleFactor: 1, locale: "it-IT" });
        await context.addInitScript(probe, kind);
        const page = await context.newPage();
        let painted;
        const paintedNow = new Promise((resolve) => { painted = resolve; });
        await page.exposeFunction("zinfBenchPainted", (ms) => painted(ms));
        const errors = [];
        page.on("pageerror", (error) => errors.push(String(error)));

        // Bytes over the network, as the browser received them (bodies as
        // sent, compressed, and headers), for every request of the page.
        const session = await context.newCDPSession(page);
        await session.send("Network.enable");
        const network = { bytes: 0, failed: 0 };
        session.on("Network.loadingFinished", (event) => {
            network.bytes += event.encodedDataLength;
        });
        session.on("Network.loadingFailed", () => { network.failed += 1; });
        if (link)
            await session.send("Network.emulateNetworkConditions", schoolLink);

        await sleep(browserSettleMs);
        served = { bytes: 0 };
        await page.goto(`${origin}/${kind}/`, { waitUntil: "commit" });
        const firstPaint = await Promise.race([
            paintedNow,
            sleep(60000).then(() => null),
        ]);
        if (firstPaint === null)
            throw new Error(`${kind}: no first paint within 60 s ${errors.join("; ")}`);
        // Whatever the page still loads after its first frame is its cost too.
        await sleep(settleMs);
        if (network.failed)
            throw new Error(`${kind}: ${network.failed} requests failed`);
        if (record && link) {
            emit(kind, "startup_link_ms", firstPaint.toFixed(1));
        } else if (record) {
            emit(kind, "startup_ms", firstPaint.toFixed(1));
            const instantiated = await page.evaluate(() => globalThis.__zinfBench.instantiated);
            if (instantiated !== null)
                emit(kind, "program_ms", (firstPaint - instantiated).toFixed(1));
            emit(kind, "network_kB", (network.bytes / 1024).toFixed(1));
            emit(kind, "served_kB", (served.bytes / 1024).toFixed(1));
        }
        if (!long)
            return;

        // The browser's processes, and among them the page's: the one renderer
        // that is not Chromium's own interface (--top-chrome-webui) and holds
        // the most memory (the others, if any, are blank or spare).
        const { processInfo } = await browserSession.send("SystemInfo.getProcessInfo");
        const pids = processInfo.map((p) => p.id);
        const renderers = processInfo
            .filter((p) => p.type === "renderer" && !commandLine(p.id).includes("--top-chrome-webui"))
            .map((p) => ({ pid: p.id, memory: memoryOf(p.id) }))
            .sort((a, b) => b.memory.rss - a.memory.rss);
        if (!renderers.length)
            throw new Error(`${kind}: no renderer process found`);
        const renderer = renderers[0];
        const all = pids.map((pid) => memoryOf(pid)).reduce((sum, m) => sum + m.pss, 0);
        const wasm = await page.evaluate(() => globalThis.__zinfBench.memory?.buffer.byteLength ?? 0);
        const heap = await session.send("Runtime.getHeapUsage");
        emit(kind, "own_kB", renderer.memory.own);
        emit(kind, "pss_kB", renderer.memory.pss);
        emit(kind, "rss_kB", renderer.memory.rss);
        emit(kind, "all_pss_kB", all);
        emit(kind, "wasm_kB", (wasm / 1024).toFixed(0));
        emit(kind, "js_heap_kB", (heap.totalSize / 1024).toFixed(0));

        await sleep(Math.max(0, restMs - settleMs));
        const frames0 = await page.evaluate(() => globalThis.__zinfBench.frames);
        const renderer0 = runNs(renderer.pid);
        const all0 = pids.reduce((sum, pid) => sum + runNs(pid), 0);
        await sleep(idleSeconds * 1000);
        const renderer1 = runNs(renderer.pid);
        const all1 = pids.reduce((sum, pid) => sum + runNs(pid), 0);
        const frames1 = await page.evaluate(() => globalThis.__zinfBench.frames);
        const percent = (ns) => (100 * ns / 1e9 / idleSeconds).toFixed(3);
        emit(kind, "cpu_pct", percent(renderer1 - renderer0));
        emit(kind, "cpu_all_pct", percent(all1 - all0));
        emit(kind, "frames_per_s", ((frames1 - frames0) / idleSeconds).toFixed(2));
        if (errors.length)
            throw new Error(`${kind}: the page failed: ${errors.join("; ")}`);
    } finally {
        await browser.close();
    }
}

async function bounded(kind, long, record, link = false) {
    let timer;
    try {
        await Promise.race([
            run(kind, long, record, link),
            new Promise((_, reject) => {
                timer = setTimeout(() => reject(new Error(`${kind}: run took over ${runTimeoutMs / 1000} s`)), runTimeoutMs);
            }),
        ]);
    } finally {
        clearTimeout(timer);
    }
}

// --- the runs ---------------------------------------------------------------------
let status = 0;
try {
    await bounded("game", false, false);
    await bounded("floor", false, false);
    for (let p = 1; p <= quickPairs; p++) {
        await bounded("game", false, true);
        await bounded("floor", false, true);
    }
    log(`start-up: ${quickPairs} pairs done`);
    for (let p = 1; p <= linkPairs; p++) {
        await bounded("game", false, true, true);
        await bounded("floor", false, true, true);
    }
    if (linkPairs)
        log(`start-up over the emulated connection: ${linkPairs} pairs done`);
    for (let p = 1; p <= longPairs; p++) {
        await bounded("game", true, false);
        await bounded("floor", true, false);
        log(`pair ${p}/${longPairs} done`);
    }
} catch (error) {
    log(error.message);
    status = 2;
} finally {
    server.close();
}
process.exit(status);
