import { isDesktopApp } from '../../platform';
import { PRODUCT_VERSION } from '../../productInfo';
import { detectOs } from '../../platform';
import { i18n } from '../i18n';
import { getInstallId } from './installId';
import { getUsageSource } from './usageSource';

/** One editor start as the document store keeps it; the store adds its own `timestamp`. */
export interface UsageEvent {
  type: 'app_open';
  installId: string;
  version: string;
  platform: 'desktop' | 'web';
  source: string;
  os: string;
  locale: string;
}

/** The record of this start, read from the page at the moment of the call. */
export function currentUsageEvent(): UsageEvent {
  return {
    type: 'app_open',
    installId: getInstallId(),
    version: PRODUCT_VERSION,
    platform: isDesktopApp() ? 'desktop' : 'web',
    source: getUsageSource(),
    os: detectOs(),
    locale: String(i18n.global.locale.value),
  };
}
