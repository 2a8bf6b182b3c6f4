import type { taskDetails as en } from '@/locales/en/taskDetails'
import type { Texts } from '@/locales/texts'

export const taskDetails = {
  title: 'Titre',
  editTitle: 'Modifier le titre',
  confirm: 'Valider',
  titleRequired: 'Le titre est obligatoire',
  description: 'Description',
  editDescription: 'Modifier la description',
  addDescription: 'Ajouter une description...',
  noDescription: 'Aucune description',
  dueDate: "Date d'échéance",
  pickDate: 'Choisir une date',
  priority: 'Priorité',
  selectPriority: 'Choisir la priorité',
  priorities: {
    none: 'Aucune',
    urgent: 'Urgente',
    high: 'Haute',
    medium: 'Moyenne',
    low: 'Basse',
  },
  assignedToYou: 'Assignée à vous',
  personalTaskNote: "Les tâches d'un espace personnel vous sont assignées automatiquement",
  titleUpdated: 'Titre mis à jour',
  titleUpdateFailed: 'Impossible de mettre à jour le titre',
  descriptionUpdated: 'Description mise à jour',
  descriptionUpdateFailed: 'Impossible de mettre à jour la description',
  dueDateUpdated: "Date d'échéance mise à jour",
  dueDateUpdateFailed: "Impossible de mettre à jour la date d'échéance",
  priorityUpdated: 'Priorité mise à jour',
  priorityUpdateFailed: 'Impossible de mettre à jour la priorité',
} satisfies Texts<typeof en>
