// Application commands for scene scripts. Inside the desktop player the shell
// injects its command bridge into the page; its presence marks the desktop case,
// and without it every command falls back to what the browser offers.

const Application = (() => {
	function bridge() {
		const internals = window.__KORVEL_INTERNALS__;
		return internals && typeof internals.invoke === "function" ? internals : null;
	}

	// Commands are sent without waiting; a refusal is only reported.
	function send(host, command, args) {
		try {
			Promise.resolve(host.invoke(command, args)).catch((error) => {
				console.warn("Application: command " + command + " failed:", error);
			});
		} catch (error) {
			console.warn("Application: command " + command + " failed:", error);
		}
	}

	function reportRefusal(what, result) {
		if (result && typeof result.catch === "function") {
			result.catch((error) => console.warn("Application: " + what + " refused:", error));
		}
	}

	const application = {
		GetPlatform() {
			return bridge() ? "desktop" : "web";
		},

		Quit() {
			const host = bridge();
			if (host) send(host, "plugin:process|exit", { code: 0 });
			else window.close();
		},

		Restart() {
			window.location.reload();
		},

		EnterFullscreen() {
			const host = bridge();
			if (host) {
				send(host, "plugin:window|set_fullscreen", { value: true });
				return;
			}
			const root = document.documentElement;
			if (typeof root.requestFullscreen === "function") reportRefusal("full screen", root.requestFullscreen());
		},

		ExitFullscreen() {
			const host = bridge();
			if (host) {
				send(host, "plugin:window|set_fullscreen", { value: false });
				return;
			}
			if (document.fullscreenElement && typeof document.exitFullscreen === "function") {
				reportRefusal("leaving full screen", document.exitFullscreen());
			}
		},

		ToggleFullscreen() {
			if (application.IsFullscreen()) application.ExitFullscreen();
			else application.EnterFullscreen();
		},

		IsFullscreen() {
			return Boolean(document.fullscreenElement);
		},

		OpenURL(url) {
			const host = bridge();
			if (host) send(host, "plugin:shell|open", { path: url });
			else window.open(url, "_blank", "noopener,noreferrer");
		},
	};
	return application;
})();
