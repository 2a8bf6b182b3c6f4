import type { desktop as en } from '@/locales/en/desktop'

export const desktop = {
  deepLinkFailed: 'تعذّرت معالجة رد تسجيل الدخول',
  deepLinkFailedDescription: 'تعذّرت معالجة رابط المصادقة',
  deepLinkSetupFailed: 'تعذّر إعداد الروابط العميقة',
  deepLinkSetupFailedDescription: 'قد لا تعمل ردود تسجيل الدخول عبر OAuth بشكل صحيح',
  updateAvailable: 'يتوفر تحديث',
  versionReady: 'الإصدار {{version}} جاهز للتثبيت',
  dismissUpdate: 'إغلاق',
  updateNow: 'حدّث الآن',
  later: 'لاحقًا',
  retry: 'إعادة المحاولة',
  restartNow: 'أعد التشغيل الآن',
  restartFailed: 'تعذّرت إعادة تشغيل البرنامج',
  restartRefused: 'فشلت إعادة التشغيل: {{reason}}',
  updateInstalled: 'تم تثبيت التحديث! أعد التشغيل لتطبيقه.',
  updateDownloadFailed: 'فشل تنزيل التحديث',
  downloadFailed: 'فشل التنزيل',
} satisfies Record<keyof typeof en, string>
