import type { timeOverview as en } from '@/locales/en/timeOverview'
import type { ArabicTexts } from '@/locales/texts'

export const timeOverview = {
  today: 'اليوم',
  thisWeek: 'هذا الأسبوع',
  thisMonth: 'هذا الشهر',
  mondayToSunday: 'من الاثنين إلى الأحد',
  setGoal: 'تحديد هدف',
  editGoal: 'تعديل الهدف',
  ofGoal: '{{percent}}٪ من الهدف',
  goalReached: ' — تم بلوغ الهدف!',
  noTimeToday: 'لم يُسجَّل أي وقت اليوم',
  topTasks: 'أبرز المهام',
  dailyGoal: 'الهدف اليومي',
  weeklyGoal: 'الهدف الأسبوعي',
  monthlyGoal: 'الهدف الشهري',
  goalDescription: 'حدّد هدفًا زمنيًا لهذه الفترة. اتركه فارغًا لإزالة الهدف.',
  goalLabel: 'الهدف',
  goalPlaceholder: 'مثلًا 8h أو 1h30m أو 90m',
  clearGoal: 'مسح الهدف',
  save: 'حفظ',
  saving: 'جارٍ الحفظ...',
  saveFailed: 'تعذّر حفظ الهدف',
  loadFailed: 'تعذّر تحميل وقتك المسجّل',
  retry: 'إعادة المحاولة',
} satisfies ArabicTexts<typeof en>
