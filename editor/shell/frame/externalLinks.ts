import { settingsStorage } from '../settingsStorage';

/** The maker's community chat invitation, linked from the workspace's version line. */
export function communityChatUrl(): string {
  return settingsStorage.get('link_discord', 'https://discord.gg/korvel');
}
