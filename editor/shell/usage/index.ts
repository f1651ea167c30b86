// The editor's two outbound background services: the start-up usage record and the
// update check. Both log their failures and never reach the author.
export { recordAppOpen } from './recordAppOpen';
export { checkForUpdate, isNewerVersion, updateLinkHref, type UpdateInfo } from './updateCheck';
export { getInstallId } from './installId';
export { getUsageSource } from './usageSource';
export { default as updateNotice } from './updateNotice.vue';
