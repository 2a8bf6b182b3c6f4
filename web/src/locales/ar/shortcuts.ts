import type { shortcuts as en } from '@/locales/en/shortcuts'

export const shortcuts = {
  title: 'اختصارات لوحة المفاتيح',
  description: 'خصّص اختصارات لوحة المفاتيح للإجراءات السريعة',
  categoryVoice: 'الصوت',
  categoryNavigation: 'التنقل',
  resetLabel: 'إعادة تعيين',
  resetToDefault: 'استعادة الاختصار الافتراضي ({{default}})',
  resetAll: 'استعادة جميع الاختصارات الافتراضية',
  saved: 'تم حفظ الاختصار',
  saveFailed: 'فشل حفظ الاختصار',
  reset: 'تمت استعادة الاختصار الافتراضي',
  resetFailed: 'فشلت إعادة تعيين الاختصار',
  allReset: 'تمت استعادة جميع الاختصارات الافتراضية',
  resetAllFailed: 'فشلت إعادة تعيين الاختصارات',
  conflictWarning: 'تعارض في الاختصارات',
  alreadyUsedBy: 'مستخدم بالفعل في: {{name}}',
} satisfies Record<keyof typeof en, string>
