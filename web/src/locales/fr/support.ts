import type { support as en } from '@/locales/en/support'
import type { Texts } from '@/locales/texts'

export const support = {
  title: 'Aide et assistance',
  description: 'Trouvez des réponses aux questions fréquentes ou contactez notre équipe d’assistance.',
  searchPlaceholder: 'Rechercher de l’aide...',
  helpCategories: 'Catégories d’aide',
  articlesCount: '{{count}} articles',
  faqTitle: 'Questions fréquentes',
  noResults: 'Aucun résultat pour votre recherche',
  categories: {
    gettingStarted: 'Premiers pas',
    gettingStartedDesc: 'Apprenez les bases et configurez votre espace de travail',
    flows: 'Flux et tâches',
    flowsDesc: 'Créez et gérez les flux de vos projets',
    team: 'Équipe et collaboration',
    teamDesc: 'Invitez des membres et travaillez ensemble',
    settings: 'Paramètres et préférences',
    settingsDesc: 'Personnalisez votre espace de travail et votre compte',
  },
  faq: {
    gettingStarted: {
      question: 'Comment commencer avec Tarmelo ?',
      answer:
        'Commencez par créer votre premier flux depuis la barre latérale. Un flux est un tableau de projet où vous organisez les tâches en colonnes. Ajoutez des colonnes pour les différentes étapes de votre travail, puis créez des tâches et faites-les glisser d’une colonne à l’autre au fil de votre avancement.',
    },
    createFlow: {
      question: 'Comment créer un nouveau flux ?',
      answer:
        'Cliquez sur le bouton « + » à côté de « Flux » dans la barre latérale, donnez un nom à votre flux et ajoutez éventuellement une description. Vous pouvez aussi utiliser l’IA pour générer des colonnes à partir de votre processus métier.',
    },
    inviteMembers: {
      question: 'Comment inviter des membres dans mon espace de travail ?',
      answer:
        'Ouvrez Membres dans la barre latérale, puis Invitations, et envoyez des invitations par e-mail ou créez un lien d’invitation à partager. Les membres devront accepter l’invitation pour rejoindre votre espace de travail.',
    },
    trackTime: {
      question: 'Comment fonctionne le suivi du temps ?',
      answer:
        'Vous pouvez suivre le temps passé sur n’importe quelle tâche en cliquant sur le bouton du minuteur. Démarrez le minuteur quand vous commencez à travailler et arrêtez-le quand vous avez terminé. Toutes les entrées de temps sont enregistrées et consultables dans la section Feuilles de temps.',
    },
  },
  contactForm: {
    title: 'Contacter l’assistance',
    description:
      'Vous ne trouvez pas ce que vous cherchez ? Envoyez-nous un message et nous vous répondrons.',
    subject: 'Objet',
    subjectPlaceholder: 'Pour quoi avez-vous besoin d’aide ?',
    message: 'Message',
    messagePlaceholder: 'Décrivez votre problème ou votre question en détail...',
    send: 'Envoyer le message',
    sending: 'Envoi...',
    successMessage: 'Message envoyé ! Nous vous répondrons bientôt.',
    failed: 'Votre message n’a pas pu être envoyé',
  },
} satisfies Texts<typeof en>
