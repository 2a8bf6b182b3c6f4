import type { notifications as en } from '@/locales/en/notifications'
import type { ArabicTexts } from '@/locales/texts'

export const notifications = {
  title: 'الإشعارات',
  description: 'ابقَ على اطلاع بآخر نشاطاتك',
  markAllRead: 'تعليم الكل كمقروء',
  empty: 'لا توجد إشعارات بعد',
  view: 'عرض',
  delete: 'حذف الإشعار',
} satisfies ArabicTexts<typeof en>
