// Draws a 3D scene document into a canvas with three.js.
//
// One module for two places: games load it as a module script through the page's import
// map (and compiled scenes reach it as window.Kv3dPlayer), and the editor's scene canvas
// imports this same file for its preview of 3D scene nodes. A player is one-shot: it builds
// its objects once from the tree it is given and then renders them every frame.

import * as THREE from "three";
import { GLTFLoader } from "three/addons/loaders/GLTFLoader.js";
import { clone as cloneWithSkeletons } from "three/addons/utils/SkeletonUtils.js";

const DEG = Math.PI / 180;
const SHADOW_MAP_SIZE = 1024;

function num(value, fallback) {
	return typeof value === "number" && Number.isFinite(value) ? value : fallback;
}

function str(value, fallback) {
	return typeof value === "string" && value !== "" ? value : fallback;
}

/** Background, fog and ambient light from the root's props. */
export function applyEnvironment(scene, ambientLight, props = {}) {
	scene.background = props.clearFlag === "transparent" ? null : new THREE.Color(str(props.backgroundColor, "#1a1a1a"));
	if (props.fogEnabled) {
		const color = str(props.fogColor, "#1a1a1a");
		scene.fog = props.fogType === "exponential"
			? new THREE.FogExp2(color, num(props.fogDensity, 0.05))
			: new THREE.Fog(color, num(props.fogNear, 1), num(props.fogFar, 50));
	} else {
		scene.fog = null;
	}
	ambientLight.color.set(str(props.ambientColor, "#404040"));
	ambientLight.intensity = num(props.ambientIntensity, 1);
}

/** Position, rotation (degrees, order XYZ), scale and visibility of a node. */
export function applyTransform(object, node) {
	object.position.set(num(node.x, 0), num(node.y, 0), num(node.z, 0));
	object.rotation.set(num(node.rotationX, 0) * DEG, num(node.rotationY, 0) * DEG, num(node.rotationZ, 0) * DEG, "XYZ");
	object.scale.set(num(node.scaleX, 1), num(node.scaleY, 1), num(node.scaleZ, 1));
	object.visible = node.visible !== false;
}

/**
 * The camera node to render from, with the nodes between the root and it: the first one
 * marked isDefault depth-first, else the first camera met, else null.
 */
export function findDefaultCamera(root) {
	let first = null;
	let marked = null;
	const visit = (node, ancestors) => {
		for (const child of node.children ?? []) {
			if (marked) return;
			if (child.type === "camera") {
				const found = { node: child, ancestors };
				if (child.props?.isDefault === true) { marked = found; return; }
				if (!first) first = found;
			}
			visit(child, [...ancestors, child]);
		}
	};
	visit(root, []);
	return marked ?? first;
}

export function buildGeometry(props = {}) {
	switch (props.shape) {
		case "cube": return new THREE.BoxGeometry(num(props.width, 1), num(props.height, 1), num(props.depth, 1));
		case "sphere": return new THREE.SphereGeometry(num(props.radius, 0.5), num(props.widthSegments, 32), num(props.heightSegments, 16));
		case "plane": return new THREE.PlaneGeometry(num(props.width, 1), num(props.height, 1));
		case "cylinder":
			return new THREE.CylinderGeometry(num(props.radiusTop, 0.5), num(props.radiusBottom, 0.5), num(props.height, 1), num(props.radialSegments, 32));
		default: return new THREE.BoxGeometry(1, 1, 1);
	}
}

export function applyMaterial(mesh, props = {}) {
	mesh.material = new THREE.MeshStandardMaterial({
		color: str(props.color, "#7c6ff7"),
		roughness: num(props.roughness, 0.7),
		metalness: num(props.metalness, 0),
		wireframe: props.wireframe === true,
	});
	mesh.castShadow = props.castShadow !== false;
	mesh.receiveShadow = props.receiveShadow !== false;
}

function shadowed(light, props) {
	light.castShadow = props.castShadow === true;
	light.shadow.mapSize.set(SHADOW_MAP_SIZE, SHADOW_MAP_SIZE);
	return light;
}

function defaultRenderer(canvas) {
	const renderer = new THREE.WebGLRenderer({ canvas, antialias: true, alpha: true });
	renderer.shadowMap.enabled = true;
	// three's PCF filtering is the soft kind since the separate soft type was folded into it.
	renderer.shadowMap.type = THREE.PCFShadowMap;
	return renderer;
}

function releaseMeshes(root) {
	root.traverse((object) => {
		if (!object.isMesh) return;
		object.geometry?.dispose();
		const materials = Array.isArray(object.material) ? object.material : [object.material];
		for (const material of materials) material?.dispose();
	});
}

export class Kv3dPlayer {
	/**
	 * options.resolveAssetUrl maps a model's project path to a URL (or a promise of one).
	 * options.createRenderer and options.loader stand in for the WebGL renderer and the glTF
	 * loader where there is no GPU (tests).
	 */
	constructor(canvas, options = {}) {
		this.canvas = canvas;
		this.resolveAssetUrl = options.resolveAssetUrl ?? ((path) => path);
		this.scene = new THREE.Scene();
		this.camera = new THREE.PerspectiveCamera(50, 1, 0.1, 1000);
		this.camera.position.set(6, 5, 8);
		this.camera.lookAt(0, 0, 0);
		this.ambientLight = new THREE.AmbientLight();
		this.scene.add(this.ambientLight);
		this._loader = options.loader ?? new GLTFLoader();
		this._modelCache = new Map();
		this._frame = null;
		this._disposed = false;
		this._pending = [];
		try {
			this.renderer = (options.createRenderer ?? defaultRenderer)(canvas);
		} catch (e) {
			// A page without WebGL still plays its scene, only without this view.
			this.renderer = null;
			console.warn("Kv3dPlayer: WebGL is not available, the 3D view is not drawn:", e);
		}
	}

	async mount(root) {
		if (this._disposed || !this.renderer || !root) return;
		applyEnvironment(this.scene, this.ambientLight, root.props ?? {});
		this._placeCamera(root);
		for (const child of root.children ?? []) this._buildInto(this.scene, child);
		const loads = this._pending;
		this._pending = [];
		await Promise.all(loads);
		if (this._disposed) return;
		this._resize();
		this._startLoop();
	}

	resize(width, height) {
		if (this._disposed || !this.renderer) return;
		this.renderer.setSize(width, height, false);
		this.camera.aspect = width / (height || 1);
		this.camera.updateProjectionMatrix();
	}

	dispose() {
		if (this._disposed) return;
		this._disposed = true;
		if (this._frame !== null) globalThis.cancelAnimationFrame?.(this._frame);
		this._frame = null;
		releaseMeshes(this.scene);
		this.renderer?.dispose();
	}

	_placeCamera(root) {
		const found = findDefaultCamera(root);
		if (!found) return;
		const props = found.node.props ?? {};
		this.camera.fov = num(props.fov, 50);
		this.camera.near = num(props.near, 0.1);
		this.camera.far = num(props.far, 1000);
		// The camera node's own transform inside its ancestors' (below the root).
		const placement = new THREE.Matrix4();
		const step = new THREE.Object3D();
		for (const node of [...found.ancestors, found.node]) {
			applyTransform(step, node);
			step.updateMatrix();
			placement.multiply(step.matrix);
		}
		placement.decompose(this.camera.position, this.camera.quaternion, this.camera.scale);
		this.camera.updateProjectionMatrix();
	}

	_buildInto(parent, node) {
		const object = this._buildObject(node);
		applyTransform(object, node);
		parent.add(object);
		for (const child of node.children ?? []) this._buildInto(object, child);
	}

	_buildObject(node) {
		const props = node.props ?? {};
		const group = new THREE.Group();
		switch (node.type) {
			case "mesh":
				if (props.shape === "model") {
					if (props.modelPath) this._pending.push(this._loadModelInto(group, props.modelPath));
				} else {
					const mesh = new THREE.Mesh(buildGeometry(props));
					applyMaterial(mesh, props);
					group.add(mesh);
				}
				break;
			case "light_point":
				group.add(shadowed(new THREE.PointLight(str(props.color, "#ffffff"), num(props.intensity, 1), num(props.distance, 0), num(props.decay, 2)), props));
				break;
			case "light_directional": {
				const light = shadowed(new THREE.DirectionalLight(str(props.color, "#ffffff"), num(props.intensity, 1)), props);
				Object.assign(light.shadow.camera, { left: -15, right: 15, top: 15, bottom: -15, near: 0.5, far: 50 });
				light.shadow.camera.updateProjectionMatrix();
				group.add(light);
				break;
			}
			default:
				break;
		}
		return group;
	}

	async _loadModelInto(group, modelPath) {
		try {
			const url = await this.resolveAssetUrl(modelPath);
			if (!url) return;
			let model = this._modelCache.get(url);
			if (!model) {
				model = this._loader.loadAsync(url).then((gltf) => gltf.scene);
				this._modelCache.set(url, model);
			}
			const graph = await model;
			if (this._disposed) return;
			const copy = cloneWithSkeletons(graph);
			copy.userData.kvModelCopy = true;
			group.add(copy);
		} catch (e) {
			console.warn(`Kv3dPlayer: failed to load model "${modelPath}"`, e);
		}
	}

	_resize() {
		const width = this.canvas.clientWidth || this.canvas.width;
		const height = this.canvas.clientHeight || this.canvas.height;
		this.resize(width, height);
	}

	_startLoop() {
		const frame = () => {
			if (this._disposed) return;
			this._frame = globalThis.requestAnimationFrame(frame);
			this.renderer.render(this.scene, this.camera);
		};
		this._frame = globalThis.requestAnimationFrame(frame);
	}
}

if (typeof window !== "undefined") window.Kv3dPlayer = Kv3dPlayer;
