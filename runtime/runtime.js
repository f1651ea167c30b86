// Older stand-alone page script, kept for games that still load it by hand: it
// renders the nodes of the project's first chapter into the element "revealer".
// The game page itself never loads this file.

(() => {
	const projectName = "@@PROJECT_NAME@@";
	// Builds leave these two empty; the brackets keep the file valid either way.
	// Settings and manifest are carried for pages that read them; this one does not.
	const projectData = [@@PROJECT_DATA@@][0] ?? null;
	const projectSettings = [@@PROJECT_SETTINGS@@][0] ?? {};
	const assetManifest = @@ASSET_MANIFEST@@;

	function firstChapter(data) {
		if (!data || typeof data !== "object") return null;
		const chapters = Array.isArray(data.chapters) ? data.chapters : [];
		return chapters[0] ?? null;
	}

	function render() {
		const target = document.getElementById("revealer");
		if (!target) return;
		const chapter = firstChapter(projectData);
		const nodes = chapter && Array.isArray(chapter.nodes) ? chapter.nodes : [];
		const heading = document.createElement("h1");
		heading.textContent = projectName;
		target.replaceChildren(heading);
		for (const node of nodes) {
			const paragraph = document.createElement("p");
			paragraph.textContent = String(node.content ?? "");
			target.appendChild(paragraph);
		}
		if (nodes.length === 0) console.warn("runtime: no chapter nodes to show");
	}

	if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", render);
	else render();
})();
