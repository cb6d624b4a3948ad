// SPDX-FileCopyrightText: 2027 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Plays the game's page in Debian's Chromium, headless, as a pupil and a
// teacher would: with the keyboard and the mouse, then by touch. What is on
// show is read from what Qt's WebAssembly platform puts in the page for
// screen readers (switched on first, as a screen reader's user does), and
// from the window's pixels; what a screen reader reads at each step is
// Chromium's accessibility tree, written to a transcript.
//
// Usage: node round.mjs URL TRANSCRIPT [--short]
// --short plays the start, a right and a wrong answer and the touch round
// only: enough to show that a page put together otherwise (unpacked from the
// release's .zip, or in one file) is the same game.
// Exit status: 0 when every check passes, 1 on the first failure.

import { chromium } from "playwright-core";
import { execFileSync } from "node:child_process";
import { writeFileSync } from "node:fs";

const [url, transcriptFile, mode] = process.argv.slice(2);
const short = mode === "--short";
const LONG_CAPTION = "Giocare con le zinfarole, per la classe IIIA di Velmarzo";
const RIGHT = "Esatto, è incredibile!!!";
const transcript = [];
let passed = 0;

class Failure extends Error {}
function check(ok, what) {
    if (!ok)
        throw new Failure(what);
    passed++;
    console.log(`PASS ${what}`);
}

// The hidden term of a : b = c : d from the three shown, by the rule the
// window's hint gives.
function hiddenTerm([a, b, c, d]) {
    const n = (t) => Number(t);
    if (a === "X") return (n(b) * n(c)) / n(d);
    if (b === "X") return (n(a) * n(d)) / n(c);
    if (c === "X") return (n(a) * n(d)) / n(b);
    return (n(b) * n(c)) / n(a);
}

function browserPath() {
    return execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim();
}

async function launch() {
    const args = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                  "--disable-component-update", "--disable-sync"];
    return chromium.launch({ executablePath: browserPath(), args });
}

// A page of the game in a context of its own: an Italian browser in Rome.
// Every start of a sound source is counted.
async function openGame(browser, options = {}) {
    const context = await browser.newContext({ locale: "it-IT", timezoneId: "Europe/Rome",
                                               viewport: { width: 1280, height: 800 }, ...options });
    await context.addInitScript(() => {
        window.zinfSoundStarts = 0;
        for (const Node of [window.OscillatorNode, window.AudioBufferSourceNode]) {
            const start = Node.prototype.start;
            Node.prototype.start = function (...args) {
                window.zinfSoundStarts++;
                return start.apply(this, args);
            };
        }
    });
    const page = await context.newPage();
    shownPage = page;
    page.on("pageerror", (error) => console.log(`page error: ${error.message}`));
    page.on("console", (message) => {
        if (message.type() === "error" || message.type() === "warning")
            console.log(`page ${message.type()}: ${message.text()}`);
    });
    await page.goto(url);
    const game = new Game(page, context);
    await game.started();
    return game;
}

class Game {
    constructor(page, context) {
        this.page = page;
        this.context = context;
    }

    // Qt names each element after the control's object name, or after its
    // class where it was made before the control had its name (the answer
    // box of a window shown again): the answer box is the one text input.
    // Once the page has loaded the game: a screen reader's user switches
    // Qt's screen-reader support on by its button, which only a screen
    // reader sees.
    async started() {
        const page = this.page;
        await this.waitFor(async () => (await page.locator("#loading").isHidden()), "the page loads the game");
        await page.getByRole("button", { name: "Enable Screen Reader" }).dispatchEvent("click");
        await this.waitFor(async () => (await this.terms()).includes("X"), "the first problem is on show");
    }

    control(name) {
        if (name === "txtAnswer")
            return this.page.locator('input[id^="QApplication.Tavola.centralwidget."]');
        return this.page.locator(`[id="QApplication.Tavola.centralwidget.${name}"]`);
    }
    async text(name) {
        const text = (await this.control(name).textContent({ timeout: 2000 })) ?? "";
        // The answer box's element holds the box's name (the problem, then
        // "Risposta") until its text first changes, then its text.
        if (name === "txtAnswer" && text.endsWith(", Risposta"))
            return "";
        return text;
    }
    async terms() {
        return Promise.all(["lblNum1", "lblNum2", "lblNum3", "lblNum4"].map((n) => this.text(n)));
    }
    async tallies() {
        return Promise.all(["lblScore", "lblScore1", "lblScore2"].map((n) => this.text(n)));
    }

    // Qt takes the page's events a moment after they come: what they change
    // is waited for.
    async expectText(name, value, what) {
        let seen = null;
        try {
            await this.waitFor(async () => (seen = await this.text(name)) === value, what, 5);
        } catch (error) {
            const count = await this.control(name).count();
            throw new Failure(`${error.message} (it reads '${seen}'; ${count} elements)`);
        }
        check(true, what);
    }

    async waitFor(condition, what, seconds = 15) {
        const deadline = Date.now() + seconds * 1000;
        for (;;) {
            try {
                if (await condition())
                    return;
            } catch {
                // not there yet
            }
            if (Date.now() > deadline)
                throw new Failure(`${what}: not within ${seconds} s`);
            await this.page.waitForTimeout(100);
        }
    }

    // The window's pixel at (x, y) of the page, as drawn on its canvas.
    async pixel(x, y) {
        return this.page.evaluate(([x, y]) => {
            const canvases = [];
            const walk = (root) => {
                for (const element of root.querySelectorAll("*")) {
                    if (element.tagName === "CANVAS")
                        canvases.push(element);
                    if (element.shadowRoot)
                        walk(element.shadowRoot);
                }
            };
            walk(document);
            const canvas = canvases.find((c) => {
                const r = c.getBoundingClientRect();
                return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
            });
            if (!canvas)
                return null;
            const r = canvas.getBoundingClientRect();
            const scale = canvas.width / r.width;
            const data = canvas.getContext("2d").getImageData(Math.floor((x - r.left) * scale),
                                                              Math.floor((y - r.top) * scale), 1, 1).data;
            return [data[0], data[1], data[2]];
        }, [x, y]);
    }

    // The centre of a control on the page: the element Qt gives screen
    // readers lies under the control it stands for.
    async centre(locator) {
        const box = await locator.boundingBox();
        return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
    }
    async click(locator) {
        const { x, y } = await this.centre(locator);
        await this.page.mouse.click(x, y);
    }

    // The text of every dialog window on show (title, prompt, buttons).
    async dialogs() {
        return this.page.evaluate(() => {
            const shown = [];
            const walk = (root) => {
                for (const element of root.querySelectorAll(".qt-window")) {
                    if (!element.id || element.classList.contains("frameless"))
                        continue;
                    const style = getComputedStyle(element);
                    if (style.display !== "none" && style.visibility !== "hidden")
                        shown.push(element.textContent);
                }
                for (const element of root.querySelectorAll("*"))
                    if (element.shadowRoot)
                        walk(element.shadowRoot);
            };
            walk(document);
            return shown.join("\n---\n");
        });
    }
    // A key to the box on show, then a screen reader's press on the element
    // of one of the window's controls, in one task of the page: nothing else
    // of the page runs between them, as when a tap comes the moment a box
    // closes.
    async keyThenPress(key, id) {
        await this.page.evaluate(([key, id]) => {
            const windows = [];
            let control = null;
            const walk = (root) => {
                for (const element of root.querySelectorAll("*")) {
                    if (element.classList.contains("qt-window") && element.id && !element.classList.contains("frameless")
                        && getComputedStyle(element).display !== "none")
                        windows.push(element);
                    if (element.id === id)
                        control = control ?? element;
                    if (element.shadowRoot)
                        walk(element.shadowRoot);
                }
            };
            walk(document);
            for (const type of ["keydown", "keyup"])
                windows[0].dispatchEvent(new KeyboardEvent(type, { key, code: key, bubbles: true, composed: true }));
            control.click();
        }, [key, id]);
    }

    // A box is answered once it is on show, as a person sees it first: Qt's
    // WebAssembly platform gives it the keyboard a moment after it is drawn.
    async waitForDialog(text, what) {
        await this.waitFor(async () => (await this.dialogs()).includes(text), what);
        await this.page.waitForTimeout(500);
    }
    async waitForNoDialog(what) {
        await this.waitFor(async () => (await this.dialogs()) === "", what);
    }

    // What a screen reader reads of the page now: Chromium's accessibility
    // tree, every node that is not ignored, as "role: name (description)".
    async readOut(step) {
        const cdp = await this.context.newCDPSession(this.page);
        const { nodes } = await cdp.send("Accessibility.getFullAXTree");
        await cdp.detach();
        const lines = [];
        // A field's or a button's text comes again as the static text inside
        // it: only static text of its own (a box's title) is kept.
        const said = new Set();
        for (const node of nodes) {
            if (node.ignored)
                continue;
            if (node.role?.value === "textbox")
                said.add(node.value?.value);
            else if (["button", "menuitem"].includes(node.role?.value))
                said.add(node.name?.value);
        }
        for (const node of nodes) {
            if (node.ignored)
                continue;
            const role = node.role?.value ?? "";
            const name = node.name?.value ?? "";
            const description = node.description?.value ?? "";
            const value = node.value?.value ?? "";
            if (role === "InlineTextBox" || (role === "generic" && !name) || (role === "StaticText" && (!name || said.has(name))))
                continue;
            let line = `${role}: ${name}`;
            if (value)
                line += ` = ${value}`;
            if (description)
                line += ` (${description})`;
            lines.push(line);
        }
        transcript.push(`== ${step}`, ...lines.map((l) => `   ${l}`));
        return lines;
    }
}

async function keyboardRound(browser) {
    const game = await openGame(browser);
    const page = game.page;

    // 1. The start.
    check((await page.title()) === LONG_CAPTION, `1 the page is titled '${LONG_CAPTION}'`);
    let terms = await game.terms();
    check(terms.filter((t) => t === "X").length === 1, `1 one term of '${terms.join(" : ")}' is X`);
    check((await game.tallies()).join(" ") === "0 0 0", "1 the three tallies read 0");
    await game.readOut(`start: ${terms.join(" ")}`);

    // 2. A right answer, typed with letters and a comma in between that the
    // box refuses.
    const right = String(hiddenTerm(terms));
    await page.keyboard.type(`a,${right}.`);
    await game.expectText("txtAnswer", right, `2 the box takes only the digits of 'a,${right}.'`);
    await page.keyboard.press("Enter");
    await game.waitFor(async () => (await game.text("lblMessage")) === RIGHT, "2 the verdict of a right answer");
    check((await game.tallies()).join(" ") === "1 0 1", "2 right answer counted: 1 0 1");
    await game.readOut(`right answer ${right}, Enter`);

    // 3. Enter asks for the next problem, once.
    await page.keyboard.press("Enter");
    await game.waitFor(async () => (await game.text("lblMessage")) === "", "3 Enter poses the next problem");
    terms = await game.terms();
    check((await game.tallies()).join(" ") === "1 0 1", "3 the next problem counts nothing");
    await game.readOut(`Enter: next problem ${terms.join(" ")}`);

    // 4. A wrong answer: the verdict with the right one, and the black window.
    const expected = hiddenTerm(terms);
    const wrong = String(expected === 1 ? 2 : expected - 1);
    await page.keyboard.type(wrong);
    await page.keyboard.press("Enter");
    const verdict = `Sbagliato!! ${expected}`;
    await game.waitFor(async () => (await game.text("lblMessage")) === verdict, `4 the verdict '${verdict}'`);
    check((await game.tallies()).join(" ") === "1 1 2", "4 wrong answer counted: 1 1 2");
    let background = null;
    await game.waitFor(async () => (background = await game.pixel(640, 700))?.join(",") === "0,0,0",
                       `4 the window turns black after a wrong answer (last seen ${background})`, 5);
    check(true, "4 the window is black after a wrong answer");
    await game.readOut(`wrong answer ${wrong}, Enter`);
    if (short) {
        await game.context.close();
        return;
    }

    // 5. The focus order: from the button, Tab reaches the box (the answer
    // is selected and typing replaces it), then Exit, then the button again,
    // where Enter poses the next problem.
    await page.keyboard.press("Tab");
    for (const key of ["End", "Backspace", "Backspace", "Backspace", "Backspace", "7"])
        await page.keyboard.press(key);
    await game.expectText("txtAnswer", "7", "5 Tab from 'Nuovo calcolo' reaches the answer box");
    await page.keyboard.press("Tab");
    await page.keyboard.press("Tab");
    await page.keyboard.press("Enter");
    await game.waitFor(async () => (await game.text("lblMessage")) === "", "5 Tab, Tab reach 'Nuovo calcolo' again");
    check((await game.tallies()).join(" ") === "1 1 2", "5 Tab order box, Exit, 'Nuovo calcolo': nothing counted");
    terms = await game.terms();

    // 6. The menu "nuovo", answered No with Enter (the default), then Yes.
    await page.keyboard.type("3");
    const menu = page.locator('[id="QApplication.Tavola.menubar.Next"]');
    await game.click(menu);
    await game.waitForDialog("INIZIAMO UNA NUOVA GARA  ?", "6 'nuovo' asks the new-game question");
    check((await game.dialogs()).includes("INIZIARE NUOVA GARA"), "6 the question is titled 'INIZIARE NUOVA GARA'");
    await game.readOut("menu 'nuovo'");
    await page.keyboard.press("Enter");
    await game.waitForNoDialog("6 Enter closes the question");
    check((await game.terms()).join(" ") === terms.join(" ") && (await game.text("txtAnswer")) === "3"
              && (await game.tallies()).join(" ") === "1 1 2",
          "6 Enter on the question is No: problem, half-typed answer and tallies as they were");
    // Enter on the question and "nuovo" pressed by a screen reader in the
    // same moment: the question comes once more, after the first has gone,
    // and the clock, which waits while a box is open, goes on afterwards.
    await game.click(menu);
    await game.waitForDialog("INIZIAMO UNA NUOVA GARA  ?", "6 'nuovo' once more");
    await game.keyThenPress("Enter", "QApplication.Tavola.menubar.Next");
    await game.waitForDialog("INIZIAMO UNA NUOVA GARA  ?", "6 'nuovo' pressed as the question closes asks again");
    await page.keyboard.press("Enter");
    await game.waitForNoDialog("6 Enter closes the question asked again");
    const clock = await game.text("lblTime");
    await game.waitFor(async () => (await game.text("lblTime")) !== clock,
                       `6 the clock goes on after the two questions (it read ${clock})`, 5);
    check(true, "6 'nuovo' pressed as the question closes asks again, and the clock goes on");
    await game.click(menu);
    await game.waitForDialog("INIZIAMO UNA NUOVA GARA  ?", "6 'nuovo' again");
    // Sì by the keyboard, as the guide tells a blind pupil: Shift+Tab, Space.
    await page.keyboard.press("Shift+Tab");
    await page.keyboard.press("Space");
    await game.waitFor(async () => (await game.tallies()).join(" ") === "0 0 0", "6 Yes starts a new game: 0 0 0");
    await game.expectText("txtAnswer", "", "6 the new game's box is empty");
    await game.readOut("Sì: a new game");

    // 7. The end time, by a click on the background: a word first, refused.
    await page.mouse.click(100, 700);
    await game.waitForDialog("Immettere l'orario di fine  gioco", "7 a click on the background asks for the end time");
    check((await game.dialogs()).includes("Il gioco termina alle ore"), "7 the box is titled 'Il gioco termina alle ore'");
    await game.readOut("click on the background");
    await page.keyboard.type("dopo");
    await page.keyboard.press("Enter");
    await game.waitForDialog("L'orario immesso non è valido.", "7 a word is refused");
    check((await game.dialogs()).includes("Orario di esempio  14.22"), "7 the error is titled 'Orario di esempio  14.22'");
    await game.readOut("a word as the end time");
    await page.keyboard.press("Enter");
    await game.waitForNoDialog("7 OK closes the error");

    // 8. A time already past: announced at once, with the beep and the time.
    const soundsBefore = await page.evaluate(() => window.zinfSoundStarts);
    await page.mouse.click(100, 700);
    await game.waitForDialog("Immettere l'orario di fine  gioco", "8 the end-time box again");
    await page.keyboard.press("Control+A");
    await page.keyboard.type("0.00");

    await page.keyboard.press("Enter");
    await game.waitForDialog("Gioco fino alle ", "8 a time already past is announced");
    const announcement = await game.dialogs();
    check(/Fine/.test(announcement) && /Gioco fino alle \d\d:\d\d:\d\d/.test(announcement),
          `8 the announcement 'Fine' gives the time: ${JSON.stringify(announcement)}`);
    const sounds = (await page.evaluate(() => window.zinfSoundStarts)) - soundsBefore;
    check(sounds === 1, `8 the announcement beeps once (${sounds} sound started)`);
    await game.readOut("the end time comes");
    await page.keyboard.press("Enter");
    await game.waitForDialog("INIZIAMO UNA NUOVA GARA  ?", "8 the new-game question follows the announcement");
    await page.keyboard.press("Enter");
    await game.waitForNoDialog("8 No closes the question");

    // 9. While the page is out of sight the window counts as minimized: the
    // title shows the time; shown again, the long caption.
    await setPageHidden(page, true);
    await game.waitFor(async () => /^\d\d:\d\d [AP]M$/.test(await page.title()),
                       "9 the hidden page's title is the time, as a minimized window's is");
    check(true, `9 hidden, the page is titled '${await page.title()}'`);
    await setPageHidden(page, false);
    await game.waitFor(async () => (await page.title()) === LONG_CAPTION, "9 shown again, the long caption");
    check(true, "9 shown again, the page takes back the long caption");

    // 10. Exit ends the game: the page says so and offers it again.
    await game.click(game.control("cmdExit"));
    await game.waitFor(async () => page.locator("#ended").isVisible(), "10 Exit ends the game");
    check((await page.locator("#ended").innerText()).includes("Il gioco è terminato."), "10 the page says 'Il gioco è terminato.'");
    await game.readOut("Exit");
    await page.locator("#again").click();
    await game.started();
    check((await game.tallies()).join(" ") === "0 0 0", "10 'Gioca di nuovo' starts the game again");
    await game.context.close();
}

// The page's visibility as a browser reports it when the tab is left or
// the device shows its home screen.
async function setPageHidden(page, hidden) {
    const cdp = await page.context().newCDPSession(page);
    await cdp.send("Emulation.setFocusEmulationEnabled", { enabled: !hidden });
    await cdp.send("Page.setWebLifecycleState", { state: hidden ? "frozen" : "active" }).catch(() => {});
    await cdp.detach();
    await page.evaluate((hidden) => {
        Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (hidden ? "hidden" : "visible") });
        Object.defineProperty(document, "hidden", { configurable: true, get: () => hidden });
        document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
}

async function touchRound(browser) {
    const game = await openGame(browser, { hasTouch: true, isMobile: true, viewport: { width: 1024, height: 768 } });
    const page = game.page;
    const terms = await game.terms();
    // A tap on the box focuses it, and a touch keyboard commits its text
    // as input, not as key presses: only the digits get in.
    await game.click(game.control("lblScore")); // the focus elsewhere first: a tap on a label takes none
    const box = game.control("txtAnswer");
    const { x, y } = await game.centre(box);
    await page.touchscreen.tap(x, y);
    const right = String(hiddenTerm(terms));
    const cdp = await game.context.newCDPSession(page);
    await cdp.send("Input.insertText", { text: `x${right}.` });
    await game.expectText("txtAnswer", right, `touch: text committed by a touch keyboard is filtered to '${right}'`);
    await page.keyboard.press("Enter");
    await game.waitFor(async () => (await game.text("lblMessage")) === RIGHT, "touch: the committed answer is judged right");
    check((await game.tallies()).join(" ") === "1 0 1", "touch: counted 1 0 1");
    // A tap on the button poses the next problem.
    const next = game.control("cmdNext");
    const at = await game.centre(next);
    await page.touchscreen.tap(at.x, at.y);
    await game.waitFor(async () => (await game.text("lblMessage")) === "", "touch: a tap on 'Nuovo calcolo' poses the next problem");
    check(true, "touch: a tap on 'Nuovo calcolo' poses the next problem");
    await cdp.detach();
    await game.context.close();
}

// A school's server that does not know WebAssembly's type sends the program
// as any other file; the page then compiles it from its bytes.
async function plainServerRound(browser) {
    const context = await browser.newContext({ locale: "it-IT", viewport: { width: 1280, height: 800 } });
    let sent = 0;
    await context.route("**/zinfarole.wasm", async (route) => {
        sent++;
        const response = await route.fetch();
        await route.fulfill({ response, headers: { ...response.headers(), "content-type": "application/octet-stream" } });
    });
    const page = await context.newPage();
    shownPage = page;
    page.on("pageerror", (error) => console.log(`page error: ${error.message}`));
    await page.goto(url);
    const game = new Game(page, context);
    // Fails here, with what did not come, when the page cannot start.
    await game.started();
    // Once: a fallback that asked for the program again would fetch it twice.
    check(sent === 1, "the program sent as application/octet-stream: the game starts all the same, fetched once");
    await context.close();
}

const browser = await launch();
let status = 0;
let shownPage = null;
try {
    await keyboardRound(browser);
    await touchRound(browser);
    if (!short && url.startsWith("http"))
        await plainServerRound(browser);
    console.log(`web round: ${passed} passed, 0 failed`);
} catch (error) {
    console.log(`FAIL ${error instanceof Failure ? error.message : error.stack}`);
    console.log(`web round: ${passed} passed, 1 failed`);
    status = 1;
    if (shownPage && transcriptFile)
        await shownPage.screenshot({ path: `${transcriptFile}.failed.png` }).catch(() => {});
} finally {
    if (transcriptFile)
        writeFileSync(transcriptFile, transcript.join("\n") + "\n");
    await browser.close();
}
process.exit(status);
