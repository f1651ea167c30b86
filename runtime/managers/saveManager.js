/* global Store, SceneManager, log */
// Save slots and game settings in the page's local storage, plus the stack of
// automatic snapshots that every scene switch pushes (memory only). The keys are
// the same for every game, so games on one web origin share them.

const SaveManager = (() => {
	const SLOT_PREFIX = "myGame_slot_";
	const SETTINGS_KEY = "myGame_settings";
	const SAVE_VERSION = "1.0.0";

	const autoSaves = [];
	let settings = null;

	function isRecord(value) {
		return value !== null && typeof value === "object" && !Array.isArray(value);
	}

	// The slot's record, checked to be what Save wrote; throws otherwise.
	function readSlot(slot) {
		const text = localStorage.getItem(SLOT_PREFIX + slot);
		if (!text) return null;
		const record = JSON.parse(text);
		if (!isRecord(record) || !isRecord(record.state)) throw new Error("the slot holds no saved state");
		if (typeof record.state.scene !== "string") throw new Error("the saved state names no scene");
		return record;
	}

	function readSettings() {
		if (settings) return settings;
		const text = localStorage.getItem(SETTINGS_KEY);
		settings = {};
		if (text === null) return settings;
		try {
			const parsed = JSON.parse(text);
			if (isRecord(parsed)) settings = parsed;
			else console.warn("Settings corrupted, resetting to defaults.");
		} catch {
			console.warn("Settings corrupted, resetting to defaults.");
		}
		return settings;
	}

	function restore(state) {
		Store.SetState(state);
		SceneManager.SwitchScene(state.scene);
	}

	const manager = {
		Save(slot = 1) {
			const record = { version: SAVE_VERSION, timestamp: Date.now(), state: Store.GetState() };
			localStorage.setItem(SLOT_PREFIX + slot, JSON.stringify(record));
			console.log("Game saved to slot " + slot);
		},

		Load(slot = 1) {
			let record;
			try {
				record = readSlot(slot);
			} catch (error) {
				console.warn("Failed to load save slot", slot, error);
				return false;
			}
			if (!record) return false;
			restore(record.state);
			return true;
		},

		Exists(slot = 1) {
			return Boolean(localStorage.getItem(SLOT_PREFIX + slot));
		},

		GetSlotInfo(slot = 1) {
			let record;
			try {
				record = readSlot(slot);
			} catch (error) {
				console.warn("SaveManager: slot " + slot + " cannot be read:", error);
				return null;
			}
			if (!record) return null;
			return { date: new Date(record.timestamp).toLocaleString(), scene: record.state.scene };
		},

		GetGameSettings(key, defaultValue) {
			const value = readSettings()[key];
			return value === undefined ? defaultValue : value;
		},

		SetGameSettings(key, value, doSave = true) {
			readSettings()[key] = value;
			if (doSave) manager.SaveGameSettings();
		},

		SaveGameSettings() {
			localStorage.setItem(SETTINGS_KEY, JSON.stringify(readSettings()));
		},

		SaveAutoSave() {
			autoSaves.push(Store.GetState());
		},

		HasAutoSave() {
			return autoSaves.length > 0;
		},

		LoadAutoSave() {
			if (autoSaves.length === 0) return;
			restore(autoSaves.pop());
		},

		ClearAutoSave() {
			log("Clearing autosave stack");
			autoSaves.length = 0;
		},
	};
	return manager;
})();
