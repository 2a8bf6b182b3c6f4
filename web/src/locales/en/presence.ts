export const presence = {
  online: 'Online',
  offline: 'Offline',
  workingOn: 'Working on:',
}
