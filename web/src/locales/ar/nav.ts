import type { nav as en } from '@/locales/en/nav'

export const nav = {
  home: 'الرئيسية',
  dashboard: 'لوحتي',
  breadcrumb: 'لوحة المعلومات',
  timesheets: 'سجلات وقتي',
  teamTimesheets: 'سجلات وقت الفريق',
  analytics: 'التحليلات',
  members: 'الأعضاء',
  invites: 'الدعوات',
  notifications: 'الإشعارات',
  workspaceSettings: 'إعدادات مساحة العمل',
  account: 'الحساب',
  support: 'الدعم',
  logout: 'تسجيل الخروج',
  channels: 'القنوات',
  superAdmin: 'المشرف العام',
  aiAssistant: 'المساعد الذكي',
  ai: 'الذكاء الاصطناعي',
  aiConsultant: 'المستشار الذكي',
} satisfies Partial<Record<keyof typeof en, string>>
