export * from './characterModel';
export { addTag, removeKey, setPropertyType, setPropertyValue } from './characterEdits';
