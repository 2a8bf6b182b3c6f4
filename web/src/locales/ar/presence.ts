export const presence = {
  online: 'متصل',
  offline: 'غير متصل',
  workingOn: 'يعمل على:',
}
