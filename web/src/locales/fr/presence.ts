export const presence = {
  online: 'En ligne',
  offline: 'Hors ligne',
  workingOn: 'Travaille sur :',
}
