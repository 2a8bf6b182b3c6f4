import type { taskDetails as en } from '@/locales/en/taskDetails'
import type { ArabicTexts } from '@/locales/texts'

export const taskDetails = {
  title: 'العنوان',
  editTitle: 'تعديل العنوان',
  confirm: 'تأكيد',
  titleRequired: 'العنوان مطلوب',
  description: 'الوصف',
  editDescription: 'تعديل الوصف',
  addDescription: 'أضف وصفاً...',
  noDescription: 'لا يوجد وصف',
  dueDate: 'تاريخ الاستحقاق',
  pickDate: 'اختر تاريخاً',
  priority: 'الأولوية',
  selectPriority: 'اختر الأولوية',
  priorities: {
    none: 'بلا',
    urgent: 'عاجلة',
    high: 'عالية',
    medium: 'متوسطة',
    low: 'منخفضة',
  },
  assignedToYou: 'مسندة إليك',
  personalTaskNote: 'تُسند مهام مساحة العمل الشخصية إليك تلقائياً',
  titleUpdated: 'تم تحديث العنوان',
  titleUpdateFailed: 'تعذّر تحديث العنوان',
  descriptionUpdated: 'تم تحديث الوصف',
  descriptionUpdateFailed: 'تعذّر تحديث الوصف',
  dueDateUpdated: 'تم تحديث تاريخ الاستحقاق',
  dueDateUpdateFailed: 'تعذّر تحديث تاريخ الاستحقاق',
  priorityUpdated: 'تم تحديث الأولوية',
  priorityUpdateFailed: 'تعذّر تحديث الأولوية',
} satisfies ArabicTexts<typeof en>
