// Revealer: reveals story text written in the story markup inside a scene, word by word and
// character by character, and tells the scene what happens through its events.
//
// A classic script. The markup itself (lexer, actions, logic blocks) lives in the module
// revealerMarkup.js beside this file, which the editor's story preview imports as well; it
// is loaded here with a dynamic import, so it arrives after this script has run. Nothing
// here needs it before a node is revealed, and a reveal asked for before it has arrived
// expands its node once it has.
//
// Everything runs on the page's script thread. A reveal is one asynchronous loop per node;
// skip, pause, cancel and the click wait are flags and pending resolvers that the loop
// checks at its await points.

/* global Store, Assets, SceneManager, AudioManager, log, logWarning, logError */

const Revealer = (() => {
	'use strict';

	const DEFAULT_SPEED = 30;
	const CHARACTER_ACTIONS = new Set(['SetCharacter', 'UnsetCharacter', 'UnsetCharacterAll']);

	let markup = null;
	const markupReady = loadMarkup();

	let chapter = null;
	let element = null;
	let options = {};
	let paused = false;
	let skipCurrent = null;
	let cancelCurrent = null;
	let clickWait = null;
	let gateWaiters = [];
	const listeners = new Map();
	let clickTarget = null;

	function loadMarkup() {
		const script = typeof document !== 'undefined' ? document.currentScript : null;
		const base = script && script.src ? script.src : (typeof document !== 'undefined' ? document.baseURI : '');
		const url = new URL('revealerMarkup.js', base).href;
		return import(url).then(
			(module) => {
				markup = module;
				return module;
			},
			(error) => {
				logError('[Revealer] Markup module failed to load:', url, error);
				return null;
			},
		);
	}

	// ----- events -----

	function Register(eventName, handler) {
		if (!listeners.has(eventName)) listeners.set(eventName, []);
		listeners.get(eventName).push(handler);
	}

	function Unregister(eventName, handler) {
		const list = listeners.get(eventName);
		if (list) listeners.set(eventName, list.filter((h) => h !== handler));
	}

	function unregisterAll(eventName) {
		listeners.delete(eventName);
	}

	function hasHandler(eventName) {
		return (listeners.get(eventName) || []).some((handler) => typeof handler === 'function');
	}

	const warnedUnhandled = new Set();

	function warnUnhandledOnce(eventName) {
		if (warnedUnhandled.has(eventName)) return;
		warnedUnhandled.add(eventName);
		logWarning('Revealer: no handler registered for ' + eventName + ', so the reveal goes on without waiting for Unpause');
	}

	// Handlers run one after another in registration order, each awaited, over a copy of the
	// list. A handler that throws is reported and the next one still runs, so one faulty
	// handler cannot leave a reveal hanging.
	async function dispatch(name, extra) {
		const event = Object.assign({ name, args: [], kwargs: {} }, extra);
		for (const handler of (listeners.get(name) || []).slice()) {
			if (typeof handler !== 'function') {
				logWarning('Revealer: null handler for', name);
				continue;
			}
			try {
				await handler(event);
			} catch (error) {
				logError('[Revealer] Handler for', name, 'failed:', error);
			}
		}
	}

	// ----- pause gate and click wait -----

	function releaseGate() {
		const waiters = gateWaiters;
		gateWaiters = [];
		for (const release of waiters) release();
	}

	async function passGate(run) {
		while (paused && !run.cancelled) {
			await new Promise((resolve) => gateWaiters.push(resolve));
		}
	}

	function endClickWait() {
		if (!clickWait) return false;
		const wait = clickWait;
		clickWait = null;
		wait.resolve();
		return true;
	}

	function Pause() {
		paused = true;
	}

	function Unpause() {
		paused = false;
		releaseGate();
	}

	function IsPaused() {
		return paused;
	}

	// ----- set-up and clicks -----

	function onClick(event) {
		const target = event.target;
		const link = target && typeof target.closest === 'function' ? target.closest('.style-link') : null;
		if (link) {
			RevealNode(link.getAttribute('data-args'));
			return;
		}
		if (endClickWait()) return;
		if (!paused && skipCurrent) skipCurrent();
	}

	function Init(textElement, initOptions = {}) {
		if (!textElement || !textElement.classList) {
			logError('[Revealer] Init needs the text element; got', textElement);
			return;
		}
		element = textElement;
		options = initOptions || {};
		element.classList.add('style-base');
		// One listener for the Revealer: a second Init, on the same container or another,
		// moves it instead of adding one more (each click would otherwise act twice).
		if (clickTarget) clickTarget.removeEventListener('click', onClick);
		clickTarget = options.container || element.parentElement;
		if (clickTarget) clickTarget.addEventListener('click', onClick);
	}

	// ----- keeping the newest text in view -----
	//
	// When the text element, or a box around it inside the click target, scrolls, the reveal
	// keeps its newest text in view, once a frame. A player who scrolls back up is left
	// there until they scroll to the end again, or a new node or a cleared page begins.

	let scrollBox = null;
	let following = true;
	// Where the Revealer last put the box: a scroll event that finds it there is its own, and
	// any other is the player's.
	let scrolledTo = null;
	let scrollQueued = false;

	function scrollingBoxOf(textElement) {
		for (let node = textElement; node && node.nodeType === 1; node = node.parentElement) {
			const overflow = getComputedStyle(node).overflowY;
			if (overflow === 'auto' || overflow === 'scroll') return node;
			if (node === clickTarget) break;
		}
		return null;
	}

	function atEnd(box) {
		return box.scrollHeight - box.clientHeight - box.scrollTop <= 2;
	}

	function onBoxScroll() {
		if (scrollBox.scrollTop === scrolledTo) return;
		scrolledTo = null;
		following = atEnd(scrollBox);
	}

	// At the start of each node and page: the scene may have moved the text since Init.
	function followFromTop() {
		const box = scrollingBoxOf(element);
		if (box !== scrollBox) {
			if (scrollBox) scrollBox.removeEventListener('scroll', onBoxScroll);
			scrollBox = box;
			if (box) box.addEventListener('scroll', onBoxScroll, { passive: true });
		}
		if (scrollBox) scrollBox.scrollTop = 0;
		scrolledTo = scrollBox ? scrollBox.scrollTop : null;
		following = true;
	}

	function scrollToEnd() {
		scrollQueued = false;
		if (!scrollBox || !following) return;
		scrollBox.scrollTop = scrollBox.scrollHeight;
		scrolledTo = scrollBox.scrollTop;
	}

	function keepInView() {
		if (!scrollBox || !following || scrollQueued) return;
		scrollQueued = true;
		requestAnimationFrame(scrollToEnd);
	}

	// ----- markup -----

	function logicHost() {
		return {
			lookup: readStoreVariable,
			assign: (name, value) => Store.Set(name, value),
			log: (value) => log('[Revealer log]', value),
			warn: (...args) => logWarning(...args),
		};
	}

	// Reads a game variable without creating it (Store.Get would), so that a default given
	// to a later Store.Get still applies. Not through GetState, whose paused is the game's
	// pause flag rather than the story's variable of that name.
	function readStoreVariable(name) {
		return Store._peek(name);
	}

	function markupMissing(what) {
		logError('[Revealer] ' + what + ' called before the markup module has loaded.');
	}

	function Tokenise(source) {
		if (!markup) {
			markupMissing('Tokenise');
			return [];
		}
		return markup.tokenise(source);
	}

	function ProcessLogic(tokens, variablesRef) {
		if (!markup) {
			markupMissing('ProcessLogic');
			return [];
		}
		const ref = variablesRef || {};
		if (!ref.value || typeof ref.value !== 'object') ref.value = {};
		return markup.processLogic(tokens, ref.value, logicHost());
	}

	// The tokens of a node's content with its logic expanded, or null when expanding failed
	// (reported as a warning: a story must not break the reveal).
	function expand(id, content) {
		const variables = options.variables && typeof options.variables === 'object' ? options.variables : {};
		try {
			return markup.processLogic(markup.tokenise(content == null ? '' : String(content)), variables, logicHost());
		} catch (error) {
			logWarning('[Revealer] The logic of node "' + id + '" failed:', error);
			return null;
		}
	}

	// ----- reveal -----

	function wait(run, ms) {
		return new Promise((resolve) => {
			const timer = setTimeout(done, ms);
			function done() {
				clearTimeout(timer);
				if (run.cutDelay === done) run.cutDelay = null;
				resolve();
			}
			run.cutDelay = done;
		});
	}

	function cutDelay(run) {
		if (run.cutDelay) run.cutDelay();
	}

	function cancel(run) {
		if (run.finished) return;
		run.cancelled = true;
		cutDelay(run);
		if (clickWait && clickWait.run === run) endClickWait();
		paused = false;
		releaseGate();
	}

	function openSpan(run) {
		return run.stack[run.stack.length - 1];
	}

	function appendText(parent, text) {
		const last = parent.lastChild;
		if (last && last.nodeType === 3) last.appendData(text);
		else parent.appendChild(document.createTextNode(text));
	}

	function openTag(run, tag) {
		if (tag.isClosing) {
			if (run.stack.length > 1) run.stack.pop();
			return;
		}
		const span = document.createElement('span');
		span.className = 'style-' + tag.tag;
		span.style.display = 'inline-block';
		const args = tag.payload.join(' ');
		if (args !== '') span.setAttribute('data-args', args);
		openSpan(run).appendChild(span);
		run.stack.push(span);
	}

	async function revealWord(run, word) {
		const parent = openSpan(run);
		if (run.skipping) {
			appendText(parent, word);
			return;
		}
		const characters = Array.from(word);
		// The hidden rest keeps the word at its full width, so it never re-wraps while it grows.
		const wrapper = document.createElement('span');
		wrapper.style.display = 'inline-block';
		wrapper.style.whiteSpace = 'nowrap';
		const shown = document.createElement('span');
		const hidden = document.createElement('span');
		hidden.style.visibility = 'hidden';
		wrapper.append(shown, hidden);
		parent.appendChild(wrapper);
		keepInView();
		for (let i = 0; i <= characters.length; i++) {
			if (run.cancelled || run.skipping) break;
			if (i < characters.length) await dispatch('OnTextCharPlace', { char: characters[i] });
			shown.textContent = characters.slice(0, i).join('');
			hidden.textContent = characters.slice(i).join('');
			if (i < characters.length) {
				await wait(run, run.speed);
				await passGate(run);
			}
		}
		wrapper.remove();
		if (!run.cancelled) appendText(parent, word);
	}

	async function awaitClick(run) {
		await dispatch('SectionEnd');
		await dispatch('WaitingForClick');
		if (!run.cancelled) {
			await new Promise((resolve) => {
				clickWait = { run, resolve };
			});
		}
		run.skipping = false;
		await dispatch('SectionStart');
	}

	function clearText(run) {
		const open = run.stack.slice(1);
		element.replaceChildren();
		followFromTop();
		run.stack = [element];
		for (const span of open) {
			const copy = span.cloneNode(false);
			openSpan(run).appendChild(copy);
			run.stack.push(copy);
		}
	}

	function secondsArgument(value, action) {
		if (value === undefined) return undefined;
		const seconds = Number(value);
		if (Number.isFinite(seconds)) return seconds;
		// The audio and scene managers need finite durations: fall back to their default.
		logWarning('[Revealer] ' + action + ': fade "' + value + '" is not a number; using the default.');
		return undefined;
	}

	function settle(result, what) {
		Promise.resolve(result).catch((error) => logError('[Revealer] ' + what + ' failed:', error));
	}

	function withDefault(seconds) {
		return seconds === undefined ? 1 : seconds;
	}

	async function runAction(run, raw) {
		const action = markup.parseAction(raw);
		const [first, second, third] = action.args;
		switch (action.name) {
			case 'AwaitClick':
				await awaitClick(run);
				return;
			case 'ClickClear':
			case 'AwaitClickClear':
				await awaitClick(run);
				if (!run.cancelled) clearText(run);
				return;
			case 'Pause': {
				const seconds = Number(first);
				const duration = first === undefined || Number.isNaN(seconds) || seconds === 0 ? 1 : seconds;
				if (!run.skipping) await wait(run, duration * 1000);
				return;
			}
			case 'TextSpeed': {
				const multiplier = Number(first);
				if (multiplier > 0) run.speed = run.baseSpeed / multiplier;
				return;
			}
			case 'AutoLink':
				RevealNode(first);
				return;
			case 'SwitchScene':
				if (!first) {
					logError('No scene name provided for SwitchScene action.');
					return;
				}
				settle(SceneManager.SwitchScene(first, secondsArgument(second, 'SwitchScene'), secondsArgument(third, 'SwitchScene')), 'SwitchScene');
				return;
			case 'LinkOption':
				if (first === undefined) {
					logWarning('[Revealer] LinkOption without a node id ignored.');
					return;
				}
				run.options.push({ id: first, text: second === undefined ? first : second });
				return;
			case 'Music':
				if (!first) logError('No audio key provided for Music action.');
				else AudioManager.PlayMusic(first, withDefault(secondsArgument(second, 'Music')));
				return;
			case 'StopMusic':
				AudioManager.StopMusic(withDefault(secondsArgument(first, 'StopMusic')));
				return;
			case 'Ambient':
				if (!first) logError('No audio key provided for Ambient action.');
				else AudioManager.PlayAmbient(first, withDefault(secondsArgument(second, 'Ambient')));
				return;
			case 'StopAmbient':
				AudioManager.StopAmbient(withDefault(secondsArgument(first, 'StopAmbient')));
				return;
			case 'SFX':
				if (!first) logError('No audio key provided for SFX action.');
				else settle(AudioManager.PlaySFX(first), 'SFX');
				return;
			case 'Voice':
				if (!first) logError('No audio key provided for Voice action.');
				else settle(AudioManager.PlayVoice(first), 'Voice');
				return;
			default:
				// The character actions hold the reveal at its next token until the scene has
				// shown the portrait and called Unpause; every action event runs unawaited.
				// With no handler to call Unpause the hold would last for ever, so the reveal
				// goes on and says once which action the scene does not handle.
				if (CHARACTER_ACTIONS.has(action.name)) {
					if (hasHandler(action.name)) paused = true;
					else warnUnhandledOnce(action.name);
				}
				dispatch(action.name, { args: action.args, kwargs: action.kwargs });
		}
	}

	async function runToken(run, token) {
		switch (token.type) {
			case 'tag':
				openTag(run, token.value);
				break;
			case 'space':
				appendText(openSpan(run), token.value);
				break;
			case 'word':
				await revealWord(run, token.value);
				break;
			case 'action':
				await runAction(run, token.value);
				break;
			default:
				break;
		}
		keepInView();
	}

	async function finish(run) {
		if (run.finished) return;
		run.finished = true;
		if (skipCurrent === run.skip) skipCurrent = null;
		if (cancelCurrent === run.cancel) cancelCurrent = null;
		await dispatch('SectionEnd');
		await dispatch('NodeEnd');
		if (run.options.length > 0) await dispatch('OptionsReady', { options: run.options.slice() });
		run.resolve();
	}

	async function reveal(run, content) {
		try {
			if (!run.tokens) {
				await markupReady;
				run.tokens = (markup && expand(run.id, content)) || [];
			}
			skipCurrent = run.skip;
			await dispatch('NodeStart');
			await dispatch('SectionStart');
			for (const token of run.tokens) {
				await passGate(run);
				if (run.cancelled) break;
				await runToken(run, token);
				if (run.cancelled) break;
			}
		} catch (error) {
			logError('[Revealer] Reveal of node "' + run.id + '" failed:', error);
		}
		await finish(run);
	}

	// The node that RevealNode would reveal, when it would reveal one.
	function nodeToExpand(id) {
		const nodes = chapter && Array.isArray(chapter.nodes) ? chapter.nodes : [];
		const node = nodes.find((n) => n && n.id === id);
		return node && element ? node : null;
	}

	function RevealNode(id) {
		// Logic side effects happen now, before any text shows; before the markup module has
		// arrived they wait for it at the start of the reveal. A node whose logic fails is
		// not revealed, and the reveal on the page goes on.
		const target = nodeToExpand(id);
		const tokens = markup && target ? expand(id, target.content) : undefined;
		if (tokens === null) return undefined;

		if (cancelCurrent) cancelCurrent();
		endClickWait();
		paused = false;
		releaseGate();

		const nodes = chapter && Array.isArray(chapter.nodes) ? chapter.nodes : [];
		const node = nodes.find((n) => n && n.id === id);
		if (!node) {
			logError('[Revealer] Node "' + id + '" not found.');
			return undefined;
		}
		if (!element) {
			logError('[Revealer] Init must be called before node "' + id + '" can be revealed.');
			return undefined;
		}

		const baseSpeed = Number(options.speed) > 0 ? Number(options.speed) : DEFAULT_SPEED;
		const run = {
			id, baseSpeed, speed: baseSpeed, stack: [element], options: [],
			tokens: null, cancelled: false, skipping: false, finished: false, cutDelay: null,
		};
		if (tokens) run.tokens = tokens;
		run.skip = () => {
			if (run.finished) return;
			run.skipping = true;
			cutDelay(run);
		};
		run.cancel = () => cancel(run);
		run.promise = new Promise((resolve) => {
			run.resolve = resolve;
		});
		cancelCurrent = run.cancel;

		element.replaceChildren();
		followFromTop();
		// From a timer, so that the click or handler that asked for this node has completed
		// and cannot skip it.
		setTimeout(() => reveal(run, node.content), 0);

		return {
			promise: run.promise,
			skip: run.skip,
			stop: run.cancel,
			pause: () => {
				paused = true;
				cutDelay(run);
			},
			resume: Unpause,
			isPaused: IsPaused,
		};
	}

	// ----- chapters -----

	async function StartRevealChapter(source) {
		if (typeof source === 'string') return StartRevealChapterByID(source);
		return revealChapter(source);
	}

	function revealChapter(record) {
		if (!record || typeof record !== 'object') {
			logError('[Revealer] Chapter "' + record + '" not provided.');
			return undefined;
		}
		chapter = record;
		const nodes = Array.isArray(record.nodes) ? record.nodes : [];
		const start = nodes.find((n) => n && n.isStartNode);
		if (!start) {
			logError('[Revealer] Chapter "' + record.id + '" has no start node.');
			return undefined;
		}
		return RevealNode(start.id);
	}

	async function loadChapter(load, name) {
		let record;
		try {
			record = await load();
		} catch (error) {
			logError('[Revealer] Chapter "' + name + '" failed to load:', error);
			chapter = null;
			record = undefined;
		}
		// A loaded text is no chapter record; taking it as a key again could loop forever.
		return revealChapter(record);
	}

	async function StartRevealChapterByID(key) {
		return loadChapter(() => Assets.LoadFile(key, 'chapter'), key);
	}

	async function StartRevealChapterByPath(url) {
		return loadChapter(() => Assets.LodeFileFromURL(url), url);
	}

	return {
		Init,
		Register,
		Unregister,
		unregisterAll,
		StartRevealChapter,
		StartRevealChapterByID,
		StartRevealChapterByPath,
		RevealNode,
		Pause,
		Unpause,
		IsPaused,
		Tokenise,
		ProcessLogic,
		// Settles once the markup module has arrived (or failed to); the boot waits for it,
		// so that scenes can tokenise and expand logic from the first one on.
		_markupReady: markupReady,
	};
})();
