import type { timeOverview as en } from '@/locales/en/timeOverview'
import type { Texts } from '@/locales/texts'

export const timeOverview = {
  today: "Aujourd'hui",
  thisWeek: 'Cette semaine',
  thisMonth: 'Ce mois-ci',
  mondayToSunday: 'Du lundi au dimanche',
  setGoal: 'Fixer un objectif',
  editGoal: "Modifier l'objectif",
  ofGoal: "{{percent}} % de l'objectif",
  goalReached: ' — Objectif atteint !',
  noTimeToday: "Aucun temps suivi aujourd'hui",
  topTasks: 'Tâches principales',
  dailyGoal: 'Objectif quotidien',
  weeklyGoal: 'Objectif hebdomadaire',
  monthlyGoal: 'Objectif mensuel',
  goalDescription: "Fixez un objectif de temps pour cette période. Laissez vide pour supprimer l'objectif.",
  goalLabel: 'Objectif',
  goalPlaceholder: 'ex. 8h, 1h30m, 90m',
  clearGoal: "Effacer l'objectif",
  save: 'Enregistrer',
  saving: 'Enregistrement...',
  saveFailed: "L'objectif n'a pas pu être enregistré",
  loadFailed: "Votre temps suivi n'a pas pu être chargé",
  retry: 'Réessayer',
} satisfies Texts<typeof en>
