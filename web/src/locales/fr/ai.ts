import type { aiAssistant as enAssistant, aiColumns as enColumns } from '@/locales/en/ai'
import type { Texts } from '@/locales/texts'

export const aiAssistant = {
  title: 'Assistant IA',
  emptyDescription:
    "Posez-moi vos questions sur la gestion des tâches, l'organisation des projets ou la productivité.",
  placeholder: "Demandez à l'IA ce que vous voulez sur vos projets...",
  you: 'Vous',
  thinking: 'Réflexion...',
  error: 'Erreur',
  somethingWentWrong: 'Un problème est survenu. Veuillez réessayer.',
  retry: 'Réessayer',
  errorToast: "Erreur de l'assistant IA",
} satisfies Texts<typeof enAssistant>

export const aiColumns = {
  back: 'Retour',
  heading: "Générer des colonnes avec l'IA",
  intro:
    "Décrivez votre processus métier ou votre façon de travailler, et l'IA proposera des colonnes adaptées à votre tableau kanban.",
  placeholder:
    'Par ex. : nous traitons des tickets de support client. Les tickets arrivent, sont triés, attribués à des membres de l’équipe, traités, puis clôturés...',
  moreNeeded_one: 'Encore {{count}} caractère nécessaire',
  moreNeeded_other: 'Encore {{count}} caractères nécessaires',
  describeInDetail: 'Décrivez votre façon de travailler en détail pour de meilleurs résultats',
  characters_one: '{{count}} caractère',
  characters_other: '{{count}} caractères',
  cancel: 'Annuler',
  generate: 'Générer les colonnes',
  describeProcess: 'Veuillez décrire votre processus métier',
  moreDetail: 'Veuillez détailler davantage votre façon de travailler',
  generateFailed: 'Échec de la génération des colonnes',
  tryAgain: 'Veuillez réessayer',
  previewHeading: 'Aperçu des colonnes',
  clickToEdit: 'Cliquez sur le nom d’une colonne pour le modifier',
  columnCount: '{{count}}/7 colonnes',
  removeColumn: 'Supprimer la colonne',
  add: 'Ajouter',
  newColumnName: 'Colonne {{number}}',
  regenerate: 'Régénérer',
  regenerateFailed: 'Échec de la régénération des colonnes',
  accept: 'Accepter et créer',
  created: 'Colonnes créées !',
  createdDescription_one: '{{count}} colonne créée pour votre flux',
  createdDescription_other: '{{count}} colonnes créées pour votre flux',
  createFailed: 'Échec de la création des colonnes',
} satisfies Texts<typeof enColumns>
