import type { desktop as en } from '@/locales/en/desktop'

export const desktop = {
  deepLinkFailed: 'Échec du traitement du retour de connexion',
  deepLinkFailedDescription: "Le lien d'authentification n'a pas pu être traité",
  deepLinkSetupFailed: 'Échec de la configuration des liens profonds',
  deepLinkSetupFailedDescription:
    'Les retours de connexion OAuth risquent de ne pas fonctionner correctement',
} satisfies Record<keyof typeof en, string>
