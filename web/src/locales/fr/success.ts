import type { success as en } from '@/locales/en/success'

export const success = {
  saved: 'Enregistré avec succès',
  deleted: 'Supprimé avec succès',
  created: 'Créé avec succès',
} satisfies Record<keyof typeof en, string>
