import type { shortcuts as en } from '@/locales/en/shortcuts'

export const shortcuts = {
  title: 'Raccourcis clavier',
  description: 'Personnalisez les raccourcis clavier des actions rapides',
  categoryVoice: 'Voix',
  categoryNavigation: 'Navigation',
  resetLabel: 'Réinitialiser',
  resetToDefault: 'Rétablir la valeur par défaut ({{default}})',
  resetAll: 'Tout rétablir par défaut',
  saved: 'Raccourci enregistré',
  saveFailed: "Échec de l'enregistrement du raccourci",
  reset: 'Raccourci rétabli par défaut',
  resetFailed: 'Échec de la réinitialisation du raccourci',
  allReset: 'Tous les raccourcis ont été rétablis par défaut',
  resetAllFailed: 'Échec de la réinitialisation des raccourcis',
  conflictWarning: 'Conflit de raccourcis',
  alreadyUsedBy: 'Déjà utilisé par\u00a0: {{name}}',
} satisfies Record<keyof typeof en, string>
