import type { success as en } from '@/locales/en/success'

export const success = {
  saved: 'تم الحفظ بنجاح',
  deleted: 'تم الحذف بنجاح',
  created: 'تم الإنشاء بنجاح',
} satisfies Record<keyof typeof en, string>
