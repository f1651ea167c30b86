import { describe, expect, it } from 'vitest';
import { isPlayerProgram, type PlayerSystem } from './playerProgram';

const bytes = (...values: number[]) => new Uint8Array([...values, 0, 0, 0, 0]);
const page = new TextEncoder().encode('<!doctype html><title>Project Korvel</title>');

describe('isPlayerProgram', () => {
  it.each<[string, Uint8Array, string, PlayerSystem, boolean]>([
    ['a 64-bit Mach-O program', bytes(0xcf, 0xfa, 0xed, 0xfe), 'application/octet-stream', 'mac', true],
    ['a universal Mach-O program', bytes(0xca, 0xfe, 0xba, 0xbe), '', 'mac', true],
    ['a Windows program', bytes(0x4d, 0x5a, 0x90), 'application/x-msdownload', 'windows', true],
    ['the editor page served for an unknown path', page, 'text/html', 'mac', false],
    ['the editor page without a content type', page, '', 'windows', false],
    ['program bytes served as a page', bytes(0x4d, 0x5a), 'text/html; charset=utf-8', 'windows', false],
    ['a Windows program for a Mac build', bytes(0x4d, 0x5a), 'application/octet-stream', 'mac', false],
    ['nothing at all', new Uint8Array(), 'application/octet-stream', 'mac', false],
  ])('%s', (_name, served, type, system, expected) => {
    expect(isPlayerProgram(served, type, system)).toBe(expected);
  });
});
