import type { refusals as en } from '@/locales/en/refusals'

export const refusals = {
  notAllowed: "Vous n'avez pas le droit de faire cela",
  notFound: "Cet élément n'existe plus, ou vous ne pouvez ni le voir ni le modifier",
  alreadyExists: 'Cet élément existe déjà',
  missingReference: "Il renvoie à un élément qui n'existe plus, ou qui en dépend encore",
  invalidValue: "Une valeur n'a pas été acceptée",
  missingValue: 'Une valeur obligatoire manque',
  tooLong: 'Un texte est trop long',
  timedOut: 'Le serveur a mis trop de temps à répondre',
  unavailable: 'Le serveur est injoignable pour le moment',
  sessionExpired: 'Votre session a pris fin ; veuillez vous reconnecter',
  invalidCredentials: 'Identifiants de connexion invalides',
  emailNotConfirmed: 'Adresse e-mail non confirmée',
  userAlreadyExists: 'Cet utilisateur est déjà inscrit',
  weakPassword: 'Ce mot de passe est trop faible ; choisissez-en un plus long',
  samePassword: "Le nouveau mot de passe doit être différent de l'ancien.",
  linkExpired: "Le lien de l'e-mail est invalide ou a expiré",
  tooManyRequests: 'Trop de tentatives ; patientez un instant puis réessayez',
} satisfies Record<keyof typeof en, string>
