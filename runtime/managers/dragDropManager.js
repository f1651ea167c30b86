/* global logError */
// Pointer dragging of elements onto drop zones that accept certain drag groups.
// The stage is scaled to the window (resizeGame), so pointer movement is divided
// by the rendered-to-layout ratio of the element's offset parent: the element
// stays under the pointer at any scale. Drop zones are kept in a weak map so
// they are forgotten with their elements.

const DragDropManager = (() => {
	const HOVER_CLASS = "kv-dragdrop-hover";
	const zones = new WeakMap();

	function parseGroups(text) {
		if (text === undefined || text === null) return [];
		return String(text).split(",").map((group) => group.trim()).filter((group) => group !== "");
	}

	function accepts(zone, dragGroup) {
		return zone.acceptGroups.length === 0 || zone.acceptGroups.includes(dragGroup);
	}

	function axisScale(rendered, layout) {
		const scale = rendered / layout;
		return Number.isFinite(scale) && scale !== 0 ? scale : 1;
	}

	function stageScale(parent) {
		const rect = parent.getBoundingClientRect();
		return { x: axisScale(rect.width, parent.offsetWidth), y: axisScale(rect.height, parent.offsetHeight) };
	}

	// The accepting drop zone under the pointer, looking past the dragged element.
	function zoneAt(clientX, clientY, el, dragGroup) {
		const under = document.elementsFromPoint(clientX, clientY).find((hit) => hit !== el && !el.contains(hit));
		if (!under) return null;
		const zoneEl = under.closest("[data-dropzone=\"true\"]");
		if (!zoneEl) return null;
		const zone = zones.get(zoneEl);
		return zone && accepts(zone, dragGroup) ? zoneEl : null;
	}

	function setHover(zoneEl, on) {
		if (!zoneEl) return;
		const zone = zones.get(zoneEl);
		if (zone && zone.highlightOnHover) zoneEl.classList.toggle(HOVER_CLASS, on);
	}

	function callOnDrop(zoneEl, data) {
		const zone = zones.get(zoneEl);
		if (!zone || typeof zone.onDrop !== "function") return;
		try {
			Promise.resolve(zone.onDrop(data)).catch((error) => logError("DragDropManager: onDrop failed:", error));
		} catch (error) {
			logError("DragDropManager: onDrop failed:", error);
		}
	}

	function registerDropZone(el, { acceptGroups, onDrop, highlightOnHover = true } = {}) {
		zones.set(el, { acceptGroups: parseGroups(acceptGroups), onDrop, highlightOnHover });
		el.dataset.dropzone = "true";
	}

	function registerDraggable(el, { dragGroup = "", dragReturnOnInvalidDrop = true } = {}) {
		el.draggable = false;
		el.style.touchAction = "none";
		let drag = null;

		function moveTo(e) {
			const parent = el.offsetParent;
			if (parent) {
				const scale = stageScale(parent);
				el.style.left = drag.left + (e.clientX - drag.clientX) / scale.x + "px";
				el.style.top = drag.top + (e.clientY - drag.clientY) / scale.y + "px";
			}
		}

		// Ends the drag; a cancelled pointer counts as a drop outside every zone.
		function finish(e, cancelled) {
			const ended = drag;
			drag = null;
			if (el.hasPointerCapture && el.hasPointerCapture(ended.pointerId)) el.releasePointerCapture(ended.pointerId);
			el.style.zIndex = ended.zIndex;
			setHover(ended.zone, false);
			const zoneEl = cancelled ? null : zoneAt(e.clientX, e.clientY, el, dragGroup);
			if (zoneEl) {
				callOnDrop(zoneEl, { dragGroup, el, zoneEl });
				return;
			}
			if (dragReturnOnInvalidDrop) {
				el.style.left = ended.left + "px";
				el.style.top = ended.top + "px";
			}
		}

		el.addEventListener("pointerdown", (e) => {
			if (e.button !== 0 || drag) return;
			drag = {
				pointerId: e.pointerId,
				left: el.offsetLeft,
				top: el.offsetTop,
				clientX: e.clientX,
				clientY: e.clientY,
				zIndex: el.style.zIndex,
				zone: null,
			};
			el.setPointerCapture(e.pointerId);
			el.style.zIndex = "9999";
			e.preventDefault();
		});

		el.addEventListener("pointermove", (e) => {
			if (!drag || e.pointerId !== drag.pointerId) return;
			moveTo(e);
			const zoneEl = zoneAt(e.clientX, e.clientY, el, dragGroup);
			if (zoneEl !== drag.zone) {
				setHover(drag.zone, false);
				setHover(zoneEl, true);
				drag.zone = zoneEl;
			}
		});

		el.addEventListener("pointerup", (e) => {
			if (drag && e.pointerId === drag.pointerId) finish(e, false);
		});
		el.addEventListener("pointercancel", (e) => {
			if (drag && e.pointerId === drag.pointerId) finish(e, true);
		});
		// Capture taken away (the element left the page, another capture) ends the drag too.
		el.addEventListener("lostpointercapture", (e) => {
			if (drag && e.pointerId === drag.pointerId) finish(e, true);
		});
	}

	return { registerDraggable, registerDropZone };
})();
