import { isDesktopApp } from '../../platform';
import { itchDomains } from './deploymentSettings';

/** Where this editor runs: the desktop host, the itch store's pages, or anywhere else. */
export function getUsageSource(hostname: string = location.hostname, domains: readonly string[] = itchDomains): string {
  if (isDesktopApp()) return 'standalone';
  const host = hostname.toLowerCase();
  return domains.some((domain) => host.includes(domain)) ? 'itch' : 'website';
}
