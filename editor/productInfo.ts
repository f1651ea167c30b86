export const PRODUCT_NAME = 'Project Korvel';
export const PRODUCT_VERSION = '0.8.7';
