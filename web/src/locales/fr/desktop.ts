import type { desktop as en } from '@/locales/en/desktop'

export const desktop = {
  deepLinkFailed: 'Échec du traitement du retour de connexion',
  deepLinkFailedDescription: "Le lien d'authentification n'a pas pu être traité",
  deepLinkSetupFailed: 'Échec de la configuration des liens profonds',
  deepLinkSetupFailedDescription:
    'Les retours de connexion OAuth risquent de ne pas fonctionner correctement',
  updateAvailable: 'Mise à jour disponible',
  versionReady: 'La version {{version}} est prête à être installée',
  dismissUpdate: 'Fermer',
  updateNow: 'Mettre à jour',
  later: 'Plus tard',
  retry: 'Réessayer',
  restartNow: 'Redémarrer',
  restartFailed: 'Le programme n’a pas pu être redémarré',
  restartRefused: 'Échec du redémarrage : {{reason}}',
  updateInstalled: 'Mise à jour installée ! Redémarrez pour l’appliquer.',
  updateDownloadFailed: 'Échec du téléchargement de la mise à jour',
  downloadFailed: 'Échec du téléchargement',
} satisfies Record<keyof typeof en, string>
