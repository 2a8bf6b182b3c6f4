export const nav = {
  home: 'Home',
  dashboard: 'My Dashboard',
  timesheets: 'My Timesheets',
  teamTimesheets: 'Team Timesheets',
  analytics: 'Analytics',
  members: 'Members',
  invites: 'Invites',
  notifications: 'Notifications',
  workspaceSettings: 'Workspace Settings',
  account: 'Account',
  support: 'Support',
  logout: 'Log out',
}
