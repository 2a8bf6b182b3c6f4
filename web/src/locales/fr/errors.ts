import type { errors as en } from '@/locales/en/errors'

export const errors = {
  generic: "Une erreur s'est produite",
  tryAgain: 'Veuillez réessayer',
  failedToDelete: 'Échec de la suppression',
  failedToSave: "Échec de l'enregistrement",
  failedToLoad: 'Échec du chargement',
  accessDenied: 'Accès refusé',
} satisfies Record<keyof typeof en, string>
