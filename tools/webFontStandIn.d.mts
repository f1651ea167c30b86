export interface StandInRequest { method: string; path: string; search: string; families: string[] }
export interface WebFontStandIn { address: string; requests: StandInRequest[]; close(): Promise<void> }
export const STAND_IN_FAMILIES: Record<string, unknown>;
export function startWebFontStandIn(port?: number): Promise<WebFontStandIn>;
