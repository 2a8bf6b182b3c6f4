import type { errors as en } from '@/locales/en/errors'
import type { Texts } from '@/locales/texts'

export const errors = {
  generic: "Une erreur s'est produite",
  tryAgain: 'Veuillez réessayer',
  failedToDelete: 'Échec de la suppression',
  failedToSave: "Échec de l'enregistrement",
  failedToLoad: 'Échec du chargement',
  accessDenied: 'Accès refusé',
  refused: {
    createColumn: 'Vous ne pouvez pas ajouter de colonnes à ce flux',
    updateColumn: 'Colonne introuvable ou vous ne pouvez pas la modifier',
    deleteColumn: 'Colonne introuvable ou vous ne pouvez pas la supprimer',
    createTask: 'Vous ne pouvez pas ajouter de tâches à ce flux',
    updateTask: 'Tâche introuvable ou vous ne pouvez pas la modifier',
    deleteTask: 'Tâche introuvable ou vous ne pouvez pas la supprimer',
    updateFlow: 'Flux introuvable ou vous ne pouvez pas le modifier',
    addFlowMember: 'Vous ne pouvez pas donner ce rôle à cette personne dans ce flux',
    changeFlowMemberRole: 'Membre introuvable ou vous ne pouvez pas modifier son rôle',
    removeMember: 'Membre introuvable ou vous ne pouvez pas le retirer',
    updateGroup: 'Groupe introuvable ou vous ne pouvez pas le modifier',
    deleteGroup: 'Groupe introuvable ou vous ne pouvez pas le supprimer',
    addGroupMembers: 'Vous ne pouvez pas ajouter ces personnes à ce groupe',
    addTimeEntry: 'Vous ne pouvez pas suivre le temps sur cette tâche',
    updateTimeEntry:
      "Entrée de temps introuvable ou vous ne pouvez pas la modifier : seules vos propres entrées peuvent l'être",
    deleteTimeEntry:
      "Entrée de temps introuvable ou vous ne pouvez pas la supprimer : seules vos propres entrées peuvent l'être",
    updateWorkspace: 'Espace de travail introuvable ou vous ne pouvez pas le modifier',
    deleteWorkspace: 'Espace de travail introuvable ou vous ne pouvez pas le supprimer',
    changeMemberRole: 'Membre introuvable ou vous ne pouvez pas modifier son rôle',
    leaveWorkspace: "Vous n'êtes pas membre de cet espace de travail, ou ne pouvez pas le quitter",
    pin: 'Vous ne pouvez pas épingler cet élément',
    unpin: "Cet élément n'est pas épinglé",
    createChannel: 'Vous ne pouvez pas créer de canal ici',
    archiveChannel: "Vous n'avez pas le droit d'archiver ce canal",
    unarchiveChannel: "Vous n'avez pas le droit de désarchiver ce canal",
    openConversation: "Vous ne pouvez écrire qu'aux personnes qui partagent un espace de travail avec vous",
    updateNotification: 'Notification introuvable ou vous ne pouvez pas la modifier',
    deleteNotification: 'Notification introuvable ou vous ne pouvez pas la supprimer',
    saveTimeGoal:
      'Vous ne pouvez fixer des objectifs de temps que pour vous-même, dans un espace de travail dont vous êtes membre',
  },
  nameTooLong_one: 'Un nom peut compter au plus {{count, number}} caractère.',
  nameTooLong_other: 'Un nom peut compter au plus {{count, number}} caractères.',
  descriptionTooLong_one: 'Une description peut compter au plus {{count, number}} caractère.',
  descriptionTooLong_other: 'Une description peut compter au plus {{count, number}} caractères.',
} satisfies Texts<typeof en>
