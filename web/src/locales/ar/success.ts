import type { success as en } from '../en/success'

export const success = {
  saved: 'تم الحفظ بنجاح',
  deleted: 'تم الحذف بنجاح',
  created: 'تم الإنشاء بنجاح',
} satisfies Record<keyof typeof en, string>
