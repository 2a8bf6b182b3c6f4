import type { formatting as en } from '@/locales/en/formatting'

export const formatting = {
  bold: 'غامق',
  italic: 'مائل',
  quote: 'اقتباس',
  slashCommands: 'أوامر الشرطة المائلة',
  mention: 'الإشارة إلى شخص',
} satisfies Record<keyof typeof en, string>
