/*
 * Builds two JavaScript texts for pages in a web view; nothing runs here, the functions only
 * return strings. The guard text is put together from the scheme and origins given, while the link
 * text is constant. Each wraps its code in a function called at once, which keeps its helper names
 * out of the page's globals.
 */
#include "shell/page_scripts.hpp"

#include <nlohmann/json.hpp>

namespace korvel::shell {

// One text serves both sides: in the top frame it stays on as an observer, in a subframe it reads
// the top page's location, which throws across origins.
std::string subframe_guard_script(std::string_view embedded_scheme, const std::vector<std::string>& granted_origins) {
  // The origins go in as a JSON array, which is also a JavaScript literal with its quotes escaped;
  // an empty list gives []. The scheme is pasted as it is and must come without its colon:
  // "korvel" is compared as 'korvel:', the form location.protocol has.
  return R"js((() => {
	const origins = )js" + nlohmann::json(granted_origins).dump() + R"js(;
	const guarded = (where) => where.protocol === ')js" + std::string(embedded_scheme) + R"js(:' || origins.includes(where.origin);
	if (window === window.top) {
		if (!guarded(location)) return;
		// A javascript: address runs in the new frame's first document, before any
		// document-start script: such frames lose the address as they are added.
		const disarm = (node) => {
			if (!(node instanceof Element)) return;
			for (const frame of [node, ...node.querySelectorAll('iframe, frame')]) {
				if ((frame.localName === 'iframe' || frame.localName === 'frame') && /^\s*javascript:/i.test(frame.getAttribute('src') || '')) {
					frame.removeAttribute('src');
					console.warn('bridge: a frame with a javascript: address was disarmed');
				}
			}
		};
		new MutationObserver((records) => {
			for (const record of records) {
				if (record.type === 'attributes') disarm(record.target);
				record.addedNodes.forEach(disarm);
			}
		}).observe(document, { childList: true, subtree: true, attributes: true, attributeFilter: ['src'] });
		return;
	}
	let top;
	try {
		top = guarded(window.top.location);
	} catch {
		return; // another origin: it cannot reach the page on top
	}
	if (!top) return;
	window.stop();
	document.documentElement.replaceChildren();
	console.warn('bridge: a frame of the page\'s own origin was stopped');
})();
)js";
}

// The default action is cancelled only after the scheme has passed, so a link that is not taken
// keeps its usual effect. Relative addresses are resolved against document.baseURI first.
std::string link_interception_script() {
  // Listens on window in the bubbling phase, so every handler of the page has had
  // its chance to cancel the click first.
  return R"js((() => {
	const internals = window.__KORVEL_INTERNALS__;
	if (!internals) return;
	const systemSchemes = new Set(['http:', 'https:', 'mailto:', 'tel:']);
	// HTML anchors answer strings, SVG anchors animated strings.
	const text = (value) => (typeof value === 'string' ? value : value && typeof value.baseVal === 'string' ? value.baseVal : '');
	window.addEventListener('click', (event) => {
		if (event.defaultPrevented || event.button !== 0 || event.metaKey || event.altKey) return;
		const anchor = event.composedPath().find((node) => node instanceof Element && node.localName === 'a');
		if (!anchor) return;
		const address = text(anchor.href);
		if (!address) return;
		if (text(anchor.target) !== '_blank' && !event.ctrlKey && !event.shiftKey) return;
		let url;
		try {
			url = new URL(address, document.baseURI);
		} catch {
			return;
		}
		if (!systemSchemes.has(url.protocol)) return;
		event.preventDefault();
		internals.invoke('plugin:opener|open_url', { url: url.href }).catch((error) => {
			console.warn('opener: link not opened: ' + error);
		});
	});
})();
)js";
}

}  // namespace korvel::shell
