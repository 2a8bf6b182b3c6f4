import type {
  aiAssistant as enAssistant,
  aiColumns as enColumns,
  aiConsultant as enConsultant,
} from '@/locales/en/ai'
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

export const aiConsultant = {
  title: 'Consultant d’affaires IA',
  emptyStateDescription:
    'Obtenez des analyses sur vos tâches, étudiez le suivi du temps et recevez des recommandations personnalisées pour améliorer votre façon de travailler.',
  features: {
    analyzeProgress: 'Analyser l’avancement',
    analyzeProgressDescription: 'Comprendre les blocages et suivre la vélocité de l’équipe',
    timeInsights: 'Analyse du temps',
    timeInsightsDescription: 'Voir comment le temps se répartit entre les tâches et repérer les pertes',
    smartRecommendations: 'Recommandations intelligentes',
    smartRecommendationsDescription:
      'Recevoir des suggestions de l’IA pour prioriser et organiser le travail',
  },
  startConversation: 'Démarrer une conversation',
  newConversation: 'Nouvelle conversation',
  conversations: 'Conversations',
  noConversationsYet: 'Aucune conversation pour l’instant',
  clickToStart: 'Cliquez sur + pour démarrer une nouvelle conversation',
  rename: 'Renommer',
  delete: 'Supprimer',
  renameConversation: 'Renommer la conversation',
  renameDescription: 'Saisissez un nouveau nom pour cette conversation.',
  conversationTitle: 'Titre de la conversation',
  conversationRenamed: 'Conversation renommée',
  renameFailed: 'Échec du renommage de la conversation',
  loadFailed: 'Échec du chargement des conversations',
  tryAsking: 'Essayez de demander :',
  you: 'Vous',
  error: 'Erreur',
  somethingWentWrong: 'Un problème est survenu. Veuillez réessayer.',
  retry: 'Réessayer',
  stop: 'Arrêter',
  cancel: 'Annuler',
  save: 'Enregistrer',
  notSaved: 'Cette réponse n’a pas été enregistrée',
  saveFailed: 'Échec de l’enregistrement du message',
  sendFailed: 'Échec de l’envoi du message',
  unexpectedError: 'Une erreur inattendue est survenue.',
  consultantError: 'Erreur du consultant IA',
  noResponse: 'Impossible d’obtenir une réponse de l’IA. Veuillez réessayer.',
  noConversation: 'Aucune conversation sélectionnée',
  noConversationDescription: 'Veuillez d’abord créer ou sélectionner une conversation.',
  workspaceNotFound: 'Espace de travail introuvable',
  relativeTime: {
    justNow: 'À l’instant',
    minutesAgo: 'il y a {{minutes}} min',
    hoursAgo: 'il y a {{hours}} h',
    yesterday: 'Hier',
    daysAgo: 'il y a {{days}} j',
  },
  flowContext: {
    intro:
      'J’ai accès aux tâches, aux feuilles de temps et aux conversations de votre flux. Demandez-moi des analyses, des recommandations ou de l’aide pour gérer le projet.',
    suggestions: {
      overdueTasks: 'Quelles tâches sont en retard ?',
      timeSpent: 'Comment notre équipe passe-t-elle son temps ?',
      priorities: 'Proposer des priorités',
      bottlenecks: 'Repérer les blocages',
    },
    analyzing: 'Analyse des données de votre flux...',
    placeholder:
      'Posez une question sur vos tâches, vos feuilles de temps ou demandez des recommandations...',
  },
  workspaceContext: {
    intro:
      'J’ai accès aux projets, aux tâches et aux données d’équipe de votre espace de travail. Demandez-moi des analyses, des recommandations ou de l’aide pour gérer le projet.',
    suggestions: {
      projectsAttention: 'Quels projets demandent de l’attention ?',
      teamPerformance: 'Comment se porte notre équipe ?',
      recentActivity: 'Résumer l’activité récente',
      improvements: 'Proposer des améliorations',
    },
    analyzing: 'Analyse des données de votre espace de travail...',
    placeholder: 'Posez une question sur votre espace, vos projets ou demandez des recommandations...',
  },
  taskContext: {
    intro:
      'J’ai accès aux détails, aux commentaires et à l’historique de cette tâche. Demandez-moi des analyses ou de l’aide pour cette tâche.',
    suggestions: {
      summarize: 'Résumer cette tâche',
      blockers: 'Quels sont les blocages ?',
      nextSteps: 'Proposer les prochaines étapes',
      history: 'Revoir l’historique',
    },
    analyzing: 'Analyse de cette tâche...',
    placeholder: 'Posez une question sur cette tâche...',
  },
} satisfies Texts<typeof enConsultant>
