// Addresses the hub links to. They are kept here, in one place, so a deployment can
// point them elsewhere without touching the hub's view.
export const HUB_LINKS = {
  tutorials: 'https://korvel.dev/tutorials',
  discord: 'https://discord.gg/korvel',
  bluesky: 'https://bsky.app/profile/korvel.dev',
  itch: 'https://korvel.itch.io/korvel',
  youtube: 'https://www.youtube.com/@korvel',
  /** The hosted editor, named where the itch store's frame cannot offer device folders. */
  hostedEditor: 'https://editor.korvel.dev',
} as const;
