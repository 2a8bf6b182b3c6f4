import type { notifications as en } from '@/locales/en/notifications'
import type { Texts } from '@/locales/texts'

export const notifications = {
  title: 'Notifications',
  description: 'Suivez vos dernières activités',
  markAllRead: 'Tout marquer comme lu',
  empty: 'Aucune notification pour le moment',
  view: 'Voir',
  delete: 'Supprimer la notification',
} satisfies Texts<typeof en>
