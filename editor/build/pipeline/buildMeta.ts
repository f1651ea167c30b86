import { readSetting, type ProjectSettings } from '../../project/projectSettings';

const WARNING_GROUPS: Record<string, string[]> = {
  sexual: ['sexualThemes', 'nudity', 'explicitSexualContent'],
  drugs: ['alcoholUse', 'drugUse'],
  violence: ['strongLanguage', 'graphicViolence', 'physicalAbuse', 'sexualAssaultReferences', 'stalking'],
  horror: ['generalHorror', 'psychologicalHorror', 'bodyHorror', 'disturbingImagery', 'bloodAndGore'],
  superNatural: ['supernaturalReferences'],
  mentalHealth: ['selfHarmReferences', 'suicideReferences'],
};

function setting<T extends string | boolean>(settings: ProjectSettings, key: string, fallback: T): T {
  const value = readSetting(settings, key, fallback);
  return (value ?? fallback) as T;
}

/** The meta.json record of a build. */
export function buildMeta(settings: ProjectSettings, builtAt: Date = new Date()) {
  const contentWarnings: Record<string, unknown> = { matureThemes: setting(settings, 'contentWarnings.matureThemes', false) };
  for (const [group, members] of Object.entries(WARNING_GROUPS)) {
    contentWarnings[group] = Object.fromEntries(members.map((m) => [m, setting(settings, `contentWarnings.${group}.${m}`, false)]));
  }
  return {
    project: {
      name: setting(settings, 'name', ''),
      author: setting(settings, 'project.author', ''),
      version: setting(settings, 'project.version', '1.0.0'),
      korvelVersion: setting(settings, 'project.korvelVersion', ''),
      description: setting(settings, 'project.description', ''),
      website: setting(settings, 'project.website', ''),
      contactEmail: setting(settings, 'project.contactEmail', ''),
      credits: setting(settings, 'project.credits', ''),
      tags: setting(settings, 'project.tags', ''),
      generativeAIUsed: setting(settings, 'project.generativeAIUsed', false),
    },
    contentWarnings,
    build: { builtAt: builtAt.toISOString() },
  };
}

export type BuildMeta = ReturnType<typeof buildMeta>;

export interface ShellConfig { title: string; width: number; height: number }

export function shellConfig(title: string, settings: ProjectSettings): ShellConfig {
  const num = (key: string, fallback: number) => {
    const value = Number(readSetting(settings, key, fallback));
    return Number.isFinite(value) ? value : fallback;
  };
  return { title, width: num('display.width', 1024), height: num('display.height', 768) };
}

export const PLAY_COMMAND = [
  '#!/bin/bash',
  'cd "$(dirname "$0")"',
  'xattr -d com.apple.quarantine KorvelPlayer 2>/dev/null',
  'chmod +x KorvelPlayer',
  'open KorvelPlayer',
].join('\n');

export function macReadme(projectName: string): string {
  return [
    projectName, '', 'To play: double-click Play.command.', '',
    "macOS will show a one-time warning since this app isn't signed by an",
    'identified developer - click Open to continue. A Terminal window may',
    "flash briefly while it launches the game; that's normal.", '',
    "If double-clicking Play.command does nothing, or you'd rather run",
    'KorvelPlayer directly:',
    '  1. Right-click (or Control-click) KorvelPlayer and choose Open, then',
    '     confirm in the dialog that appears.',
    "  2. If that still doesn't work, open Terminal in this folder and run:",
    '       xattr -d com.apple.quarantine KorvelPlayer && chmod +x KorvelPlayer',
  ].join('\n');
}

export function windowsReadme(projectName: string): string {
  return [
    projectName, '', 'To play: double-click KorvelPlayer.exe.', '',
    "Windows may show a SmartScreen warning since this app isn't signed -",
    "click 'More info' then 'Run anyway' to continue.",
  ].join('\n');
}
