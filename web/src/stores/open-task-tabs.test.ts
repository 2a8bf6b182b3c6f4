import { beforeEach, describe, expect, it, vi } from 'vitest'
import { OPEN_TASK_TABS_STORAGE_KEY, useOpenTaskTabsStore } from './open-task-tabs'

const tabs = (flowId: string) => useOpenTaskTabsStore.getState().getOpenTabs(flowId)

describe('open task tabs', () => {
  beforeEach(() => useOpenTaskTabsStore.setState({ openTabs: {} }))

  it('appends a tab per flow once, and reopening only renews the title', () => {
    const { openTaskTab } = useOpenTaskTabsStore.getState()
    vi.spyOn(Date, 'now').mockReturnValue(1000)
    openTaskTab('f1', 't1', 'Plan')
    openTaskTab('f1', 't2', 'Build')
    openTaskTab('f2', 't3', 'Elsewhere')
    vi.spyOn(Date, 'now').mockReturnValue(2000)
    openTaskTab('f1', 't1', 'Plan the launch')
    expect(tabs('f1')).toEqual([
      { taskId: 't1', flowId: 'f1', title: 'Plan the launch', openedAt: 1000 },
      { taskId: 't2', flowId: 'f1', title: 'Build', openedAt: 1000 },
    ])
    expect(tabs('f2').map((tab) => tab.taskId)).toEqual(['t3'])
    expect(tabs('none')).toEqual([])
  })

  it('closes a tab and renames one in its flow only', () => {
    const { openTaskTab, closeTaskTab, updateTaskTabTitle } = useOpenTaskTabsStore.getState()
    openTaskTab('f1', 't1', 'Plan')
    openTaskTab('f1', 't2', 'Build')
    closeTaskTab('f1', 't1')
    updateTaskTabTitle('f1', 't2', 'Build it')
    updateTaskTabTitle('f2', 't2', 'Not here')
    expect(tabs('f1').map((tab) => [tab.taskId, tab.title])).toEqual([['t2', 'Build it']])
    expect(tabs('f2')).toEqual([])
  })

  it('keeps the tabs in local storage in the persisted-store envelope', () => {
    useOpenTaskTabsStore.getState().openTaskTab('f1', 't1', 'Plan')
    const stored = JSON.parse(localStorage.getItem(OPEN_TASK_TABS_STORAGE_KEY) ?? '{}')
    expect(stored).toEqual({
      state: { openTabs: { f1: [expect.objectContaining({ taskId: 't1' })] } },
      version: 0,
    })
  })
})
