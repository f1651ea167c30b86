// The editor's two outbound background services: the start-up usage record and the
// update check. Both log their failures and never reach the author.
export { recordAppOpen } from './recordAppOpen';
export { checkForUpdate, type UpdateInfo } from './updateCheck';
export { default as updateNotice } from './updateNotice.vue';
