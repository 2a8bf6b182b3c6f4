import type { desktop as en } from '@/locales/en/desktop'

export const desktop = {
  deepLinkFailed: 'تعذّرت معالجة رد تسجيل الدخول',
  deepLinkFailedDescription: 'تعذّرت معالجة رابط المصادقة',
  deepLinkSetupFailed: 'تعذّر إعداد الروابط العميقة',
  deepLinkSetupFailedDescription: 'قد لا تعمل ردود تسجيل الدخول عبر OAuth بشكل صحيح',
} satisfies Record<keyof typeof en, string>
