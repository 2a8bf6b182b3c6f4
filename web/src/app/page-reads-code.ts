import { importOnce } from '@/lib/import-once'

// The modules the pages' loaders start their reads with. The route table is in the sign-in screen's
// entry script, so each loads with its page's first visit or the frame's preload of the pages' code;
// held from then on, a move's reads go out in the task of the move itself.
export const boardReads = importOnce(() => import('./board-reads'))
export const homeReads = importOnce(() => import('./home-reads'))
export const membersPageReads = importOnce(() => import('./members-page-reads'))
export const taskPageReads = importOnce(() => import('./task-page-reads'))
export const teamTimesheetReads = importOnce(() => import('./team-timesheet-reads'))

export const PAGE_READS = [boardReads, homeReads, membersPageReads, taskPageReads, teamTimesheetReads]
