import { describe, expect, it } from 'vitest'
import { flowTabs, isFlowActive, isFlowTabActive, isTaskTabActive, showsTaskPage } from './flow-tabs'

describe('the flow tabs', () => {
  it('has four tabs in a team workspace and three in a personal one', () => {
    expect(flowTabs(false).map((tab) => tab.path)).toEqual(['kanban', 'channels', 'timesheets', 'consultant'])
    expect(flowTabs(true).map((tab) => tab.path)).toEqual(['kanban', 'timesheets', 'consultant'])
  })

  it.each([
    ['/team/flow/f1/kanban', 'kanban', true],
    ['/team/flow/f1/kanban?highlightTask=t1', 'kanban', true],
    ['/team/flow/f1/channels', 'kanban', false],
    ['/team/flow/f2/kanban', 'kanban', false],
    ['/other/flow/f1/kanban', 'kanban', false],
  ] as const)('on %s the %s tab is active: %s', (pathname, path, active) => {
    expect(isFlowTabActive(pathname, 'team', 'f1', path)).toBe(active)
  })

  it('marks a task tab on its own page only', () => {
    expect(isTaskTabActive('/team/flow/f1/tasks/t1', 'team', 'f1', 't1')).toBe(true)
    expect(isTaskTabActive('/team/flow/f1/tasks/t2', 'team', 'f1', 't1')).toBe(false)
    expect(showsTaskPage('/team/flow/f1/tasks/t1', 't1')).toBe(true)
    expect(showsTaskPage('/team/flow/f1/kanban', 't1')).toBe(false)
  })

  it("keeps the sidebar's flow entry active on every page of the flow, task pages included", () => {
    expect(
      ['/team/flow/f1/kanban', '/team/flow/f1/tasks/t1', '/team/flow/f1/timesheets'].every((p) =>
        isFlowActive(p, 'f1'),
      ),
    ).toBe(true)
    expect(isFlowActive('/team/flow/f2/kanban', 'f1')).toBe(false)
  })
})
