import type { errors as en } from '@/locales/en/errors'

export const errors = {
  generic: 'حدث خطأ ما',
  tryAgain: 'يرجى المحاولة مرة أخرى',
  failedToDelete: 'فشل الحذف',
  failedToSave: 'فشل الحفظ',
  failedToLoad: 'فشل التحميل',
  accessDenied: 'تم رفض الوصول',
} satisfies Record<keyof typeof en, string>
