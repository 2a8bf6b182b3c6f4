import type { nav as en } from '@/locales/en/nav'

export const nav = {
  home: 'Accueil',
  dashboard: 'Mon tableau de bord',
  breadcrumb: 'Tableau de bord',
  timesheets: 'Mes feuilles de temps',
  teamTimesheets: "Feuilles de temps de l'équipe",
  analytics: 'Statistiques',
  members: 'Membres',
  invites: 'Invitations',
  notifications: 'Notifications',
  workspaceSettings: "Paramètres de l'espace de travail",
  account: 'Compte',
  support: 'Assistance',
  logout: 'Se déconnecter',
  channels: 'Canaux',
  superAdmin: 'Super administrateur',
  aiAssistant: 'Assistant IA',
  ai: 'IA',
  aiConsultant: 'Consultant IA',
} satisfies Partial<Record<keyof typeof en, string>>
